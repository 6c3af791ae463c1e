#include "platform/core/StopSignals.h"

#include <signal.h>

#include <initializer_list>

namespace tb {
namespace {

volatile sig_atomic_t gReceived = 0;

// Only a flag is set here: nothing else is safe inside a signal handler.
void OnStopSignal(int signal) {
    if (gReceived == signal) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    gReceived = signal;
}

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
}

int StopSignals::received() { return gReceived; }

void StopSignals::Reset() { gReceived = 0; }

}  // namespace tb

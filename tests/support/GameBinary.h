#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/TempDir.h"

namespace tb::test {

// Runs a shell command; returns its exit code (-1 when it did not exit) and fills
// `output` with what it printed.
inline int RunCommand(const std::string& command, std::string& output) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The real game binary with the source tree's assets, as the start of a shell command.
inline std::string GameCommand() {
    return std::string(TB_BINARY_DIR) + "/src/towerbird --assets " + TB_SOURCE_DIR + "/assets";
}

// Runs the real game binary headless with the source tree's assets; returns its exit
// code and fills `output` with what it printed.
inline int RunGameBinary(const std::string& args, std::string& output) {
    return RunCommand(GameCommand() + " --headless " + args + " 2>&1", output);
}

// `command` on an X server of its own (Xvfb) whose screen is `screen` ("540x960"), so
// that the game opens a real window. Each call looks for a free display from a number of
// its own, so tests running side by side do not race for the same one.
// In the sanitizer build a windowed game ends with allocations that Mesa's driver and the
// D-Bus library SDL opens keep to the process's end; LeakSanitizer would report them and
// turn every exit status into 1, so leak checks are off for it, as for the rendering
// tests (headless runs of the game keep them). Other sanitizer checks stay on.
// xvfb-run passes on the command's exit status unless removing a folder of its own for
// the X authority file fails at the end (it then exits 5: under load the X server, still
// running, can race that removal). So each call names its authority file in a folder this
// test process owns and removes at its end, and xvfb-run makes and removes none.
inline std::string OnXServer(const std::string& screen, const std::string& command) {
    static int calls = 0;
    static const TempDir authFiles;
    const int call = calls++;
    const int from = 200 + static_cast<int>(getpid() % 1000) * 8 + call % 8;
    const std::string auth = (authFiles.path() / ("Xauthority-" + std::to_string(call))).string();
    return "env ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" xvfb-run -a -n " + std::to_string(from) +
           " -f " + auth + " -s '-screen 0 " + screen + "x24' " + command;
}

}  // namespace tb::test

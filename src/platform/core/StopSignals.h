#pragma once

namespace tb {

// SIGINT, SIGTERM and SIGHUP ask the run to stop instead of ending the process on the
// spot: the run loop finishes its frame and returns, so that what a normal quit writes
// (the store, a --record file) is written. A second signal of the same kind while the
// first is handled ends the process at once, for a run that no longer responds.
class StopSignals {
public:
    // Installs the handlers (again after a library such as SDL installed its own).
    static void Install();
    // The signal that asked to stop, or 0.
    static int received();
    // Forgets a received signal (tests).
    static void Reset();
};

}  // namespace tb

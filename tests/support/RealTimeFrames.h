#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/Engine.h"

namespace tb::test {

// Runs headless frames, a millisecond of real time apart, until `done` holds after a
// frame or `seconds` of real time have passed (then false): for work that finishes
// outside the game clock, such as a web request.
inline bool RunFramesUntil(Engine& engine, const std::function<bool()>& done, double seconds = 5.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        engine.Frame();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Frames for `seconds` of real time (to see that nothing more happens).
inline void RunFramesFor(Engine& engine, double seconds) {
    RunFramesUntil(engine, [] { return false; }, seconds);
}

}  // namespace tb::test

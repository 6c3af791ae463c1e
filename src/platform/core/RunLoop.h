#pragma once
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/LaunchOptions.h"

namespace tb {

// Drives the engine's frames until it quits or the frame budget is spent: headless at
// the fixed frame time as fast as the CPU allows; in a window at real time, paced to
// the target frame rate.
class RunLoop {
public:
    // `afterFrame` runs after each frame (the game's headless progress report).
    static int Run(Engine& engine, const LaunchOptions& options, const std::function<void()>& afterFrame = {});
};

}  // namespace tb

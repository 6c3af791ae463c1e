#pragma once
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/LaunchOptions.h"

namespace tb {

// Drives the engine's frames until it quits or the frame budget is spent: headless at
// the fixed frame time as fast as the CPU allows; in a window at real time, paced to
// the target frame rate.
//
// In the browser (a window there) the page owns the loop: Run hands it the frames and
// never returns, as the page keeps running. Whatever is to happen when the run is over
// goes in `atEnd`, which runs then everywhere; the engine and the options must outlive
// the run, and the callbacks are copied.
class RunLoop {
public:
    // `afterFrame` runs after each frame (the game's headless progress report).
    static int Run(Engine& engine, const LaunchOptions& options, const std::function<void()>& afterFrame = {},
                   const std::function<void()>& atEnd = {});
};

}  // namespace tb

#include "platform/core/RunLoop.h"

#include <chrono>
#include <thread>

#include "platform/core/StopSignals.h"
#include "platform/core/Time.h"

namespace tb {

int RunLoop::Run(Engine& engine, const LaunchOptions& options, const std::function<void()>& afterFrame) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // After the window opened: SDL's own handlers would turn SIGINT and SIGTERM into a
    // quit event but leave SIGHUP to end the process unsaved.
    StopSignals::Install();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (engine.quitRequested()) break;
        if (int signal = StopSignals::received()) {
            // The frame before finished whole; what a quit writes is written by the caller.
            engine.SaveStore();
            return 128 + signal;
        }
        const bool lastFrame = options.frames >= 0 && frame == options.frames - 1;
        if (lastFrame && !options.screenshot.empty()) engine.RequestScreenshot(options.screenshot);
        if (engine.options().headless) {
            engine.Frame(options.frameTime);
        } else {
            auto now = Clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (engine.paused()) {
                // In the background: no game time passes; keep the window's events flowing.
                engine.PollOnly();
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                last = Clock::now();
                continue;
            }
            engine.Frame(options.fixedFrameTime ? options.frameTime : dt);
            if (int fps = Time::targetFrameRate(); fps > 0) {
                auto next = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
                std::this_thread::sleep_until(next);
            }
        }
        if (afterFrame) afterFrame();
    }
    return engine.exitCode();
}

}  // namespace tb

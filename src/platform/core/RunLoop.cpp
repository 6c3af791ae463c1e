#include "platform/core/RunLoop.h"

#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/StopSignals.h"
#include "platform/core/Time.h"

namespace tb {
namespace {

// A stop by signal between frames: the frame before finished whole, the store is written
// now (after the last frame's write in the background has landed) and what a quit writes
// besides is written by the caller. The exit status, or 0 to go on.
int StopBySignal(Engine& engine) {
    const int signal = StopSignals::received();
    if (!signal) return 0;
    engine.SaveStore();
    return 128 + signal;
}

// The fixed-step loop of headless runs, as fast as the CPU allows.
int RunHeadless(Engine& engine, const LaunchOptions& options, const std::function<void()>& afterFrame) {
    StopSignals::Install();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (engine.quitRequested()) break;
        if (int code = StopBySignal(engine)) return code;
        if (options.frames >= 0 && frame == options.frames - 1 && !options.screenshot.empty())
            engine.RequestScreenshot(options.screenshot);
        engine.Frame(options.frameTime);
        if (afterFrame) afterFrame();
    }
    return engine.exitCode();
}

#ifdef __EMSCRIPTEN__

// In the browser the page owns the loop: it calls back once per display frame, and not
// at all while the tab is hidden. The loop's state lives until the run is over.
struct BrowserLoop {
    Engine& engine;
    const LaunchOptions& options;
    std::function<void()> afterFrame;
    std::function<void()> atEnd;
    int frame = 0;
    double lastMs = 0;
};

// Longer than any frame a running page has: the tab was hidden (or the device slept),
// and that time is not game time.
constexpr double kResumeGapMs = 500.0;

void EndBrowserRun(BrowserLoop* loop) {
    emscripten_cancel_main_loop();
    if (loop->atEnd) loop->atEnd();
    delete loop;
}

void BrowserFrame(void* arg) {
    BrowserLoop& loop = *static_cast<BrowserLoop*>(arg);
    const LaunchOptions& options = loop.options;
    if (loop.engine.quitRequested() || (options.frames >= 0 && loop.frame >= options.frames)) {
        EndBrowserRun(&loop);
        return;
    }
    const double now = emscripten_get_now();
    const double gapMs = now - loop.lastMs;
    loop.lastMs = now;
    if (loop.engine.paused()) {
        loop.engine.PollOnly();
        return;
    }
    if (options.frames >= 0 && loop.frame == options.frames - 1 && !options.screenshot.empty())
        loop.engine.RequestScreenshot(options.screenshot);
    float dt = gapMs > kResumeGapMs ? options.frameTime : static_cast<float>(gapMs / 1000.0);
    loop.engine.Frame(options.fixedFrameTime ? options.frameTime : dt);
    if (loop.afterFrame) loop.afterFrame();
    // The page uncovers the game once it has a picture to touch.
    if (++loop.frame == 1) EM_ASM({
            if (Module["onFirstFrame"]) Module["onFirstFrame"]();
        });
}

[[noreturn]] void RunInBrowser(Engine& engine, const LaunchOptions& options, const std::function<void()>& afterFrame,
                               const std::function<void()>& atEnd) {
    auto* loop = new BrowserLoop{engine, options, afterFrame, atEnd};
    loop->lastMs = emscripten_get_now();
    // 0 frames a second: the browser's own display rate (requestAnimationFrame). The
    // last argument leaves the callers' frames (the engine, the options) as they are
    // and returns to the browser instead of to them.
    emscripten_set_main_loop_arg(BrowserFrame, loop, 0, 1);
    __builtin_unreachable();
}

#else

int RunInWindow(Engine& engine, const LaunchOptions& options, const std::function<void()>& afterFrame) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // After the window opened: SDL's own handlers would turn SIGINT and SIGTERM into a
    // quit event but leave SIGHUP to end the process unsaved.
    StopSignals::Install();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (engine.quitRequested()) break;
        if (int code = StopBySignal(engine)) return code;
        const bool lastFrame = options.frames >= 0 && frame == options.frames - 1;
        if (lastFrame && !options.screenshot.empty()) engine.RequestScreenshot(options.screenshot);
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
        if (afterFrame) afterFrame();
    }
    return engine.exitCode();
}

#endif

}  // namespace

int RunLoop::Run(Engine& engine, const LaunchOptions& options, const std::function<void()>& afterFrame,
                 const std::function<void()>& atEnd) {
    int code = 0;
    if (engine.options().headless) {
        code = RunHeadless(engine, options, afterFrame);
    } else {
#ifdef __EMSCRIPTEN__
        RunInBrowser(engine, options, afterFrame, atEnd);
#else
        code = RunInWindow(engine, options, afterFrame);
#endif
    }
    if (atEnd) atEnd();
    return code;
}

}  // namespace tb

#pragma once
#include <cstdint>

namespace tb {

// The clock's values; only the Engine writes them.
struct TimeState {
    float time = 0.0f;
    float deltaTime = 0.0f;
    float unscaledTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float fixedTime = 0.0f;
    float timeScale = 1.0f;
    int frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;
    // Summed in double so that frame n of a fixed frame time lands on n * dt exactly
    // enough for timed waits to fire on the same frame every run.
    double timeSum = 0.0;
    double unscaledTimeSum = 0.0;
    double fixedTimeSum = 0.0;
};

// The engine clock as game code reads it. The Engine advances it once per frame and
// once per fixed step; everything is in seconds.
class Time {
public:
    // Game time: scaled, frozen while timeScale is 0.
    static float time() { return s_.inFixedStep ? s_.fixedTime : s_.time; }
    static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
    static float unscaledTime() { return s_.unscaledTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static void setFixedDeltaTime(float dt) { s_.fixedDeltaTime = dt; }
    static float fixedTime() { return s_.fixedTime; }
    static float timeScale() { return s_.timeScale; }
    static void setTimeScale(float scale) { s_.timeScale = scale < 0.0f ? 0.0f : scale; }
    static int frameCount() { return s_.frameCount; }
    static float realtimeSinceStartup() { return s_.unscaledTime; }
    static bool inFixedTimeStep() { return s_.inFixedStep; }
    // Frames per second the application asks for; -1 means as fast as the platform runs.
    static int targetFrameRate() { return s_.targetFrameRate; }
    static void setTargetFrameRate(int fps) { s_.targetFrameRate = fps; }

    // Engine side.
    using State = TimeState;
    static State& state() { return s_; }
    static void Reset() { s_ = State{}; }

private:
    static inline State s_{};
};

}  // namespace tb

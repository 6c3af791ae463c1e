/*
 * Runs an animation as a coroutine: each frame adds deltaTime / duration to t, clamped so the last
 * step receives exactly 1.
 */
#include "game/core/KelProgress.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace tb::game {

Routine KelProgress::Run(float duration, std::function<void(float t)> step) {
    float t = 0.0f;
    while (t < 1.0f) {
        t = std::min(t + Time::deltaTime() / duration, 1.0f);
        step(t);
        co_await EndOfFrame{};
    }
}

}  // namespace tb::game

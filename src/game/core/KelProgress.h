#pragma once
#include <functional>

#include "platform/core/Routine.h"

namespace tb::game {

// The loop that most of the game's animations are written as: a normalised time t runs
// from 0 to 1 over `duration` seconds of game time, one step a frame. Each frame t grows
// by the frame time over the duration (never past 1), `step` receives it, and the
// routine waits for the end of the frame; it ends after the step that reached 1. The
// first step comes at once, in the frame the routine is awaited or started. Callers
// pass t through a KelLerp curve in `step` and set their exact end value afterwards:
//
//   co_await KelProgress::Run(0.5f, [this](float t) { Scale(KelLerp::EaseOutBounce(1.2f, 1.0f, t, 1.0f)); });
//   Scale(1.0f);
//
// `duration` must be positive. The step allocates once, when the routine is created.
class KelProgress {
public:
    static Routine Run(float duration, std::function<void(float t)> step);
};

}  // namespace tb::game

#pragma once
#include <string>
#include <vector>

#include "platform/core/Replay.h"

namespace tb::game {

// One throw of the bird from a cling, as a finger makes it: wait, press, drag away from
// where the bird should go, let go, and maybe tap in flight to cling again.
struct BotMove {
    int waitFrames = 0;     // from the cling to the press
    float aimDegrees = 90;  // where the bird is thrown on the screen: 90 is straight up
    float strength = 1;     // the joystick's pull, 0.1 to 1 (1 and beyond: the full pull)
    int tapAfter = -1;      // frames from the release to the tap; -1 for no tap

    // Where the finger presses: the middle of the screen, clear of the buttons.
    static constexpr Vector2 kPress{270.0f, 420.0f};
    // Frames the drag takes from the press to its full length; the release follows.
    static constexpr int kDragFrames = 6;

    // The touches of this move when the finger goes down at `pressFrame`, with a
    // joystick of `joystickRadius` pixels.
    std::vector<Replay::Touch> Touches(int pressFrame, float joystickRadius) const;
    int releaseFrame(int pressFrame) const { return pressFrame + kDragFrames + 1; }
    int tapFrame(int pressFrame) const { return tapAfter < 0 ? -1 : releaseFrame(pressFrame) + tapAfter; }
    std::string ToString() const;
};

}  // namespace tb::game

#include "game/bot/BotMove.h"

#include <cmath>
#include <cstdio>

namespace tb::game {

std::vector<Replay::Touch> BotMove::Touches(int pressFrame, float joystickRadius) const {
    const float radians = aimDegrees * 3.14159265f / 180.0f;
    // Past the joystick's rim the pull is full: go well beyond it for a full throw.
    const float length = strength >= 1.0f ? joystickRadius * 2.5f : joystickRadius * strength;
    // Catapult: the drag points away from the throw.
    const Vector2 end = kPress - Vector2{std::cos(radians), std::sin(radians)} * length;
    std::vector<Replay::Touch> touches;
    touches.push_back({pressFrame, PointerPhase::Down, kPress});
    for (int i = 1; i <= kDragFrames; ++i)
        touches.push_back({pressFrame + i, PointerPhase::Move, Vector2::Lerp(kPress, end, i / float(kDragFrames))});
    touches.push_back({releaseFrame(pressFrame), PointerPhase::Up, end});
    if (tapAfter >= 0) {
        const int tap = tapFrame(pressFrame);
        touches.push_back({tap, PointerPhase::Down, kPress});
        touches.push_back({tap + 1, PointerPhase::Up, kPress});
    }
    return touches;
}

std::string BotMove::ToString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "wait %d, aim %.0f deg, pull %.2f, tap %+d", waitFrames, aimDegrees, strength,
                  tapAfter);
    return buf;
}

}  // namespace tb::game

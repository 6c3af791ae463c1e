#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/Vector3.h"

namespace tb::game {

// Puts the main menu's "tap to play" hand on the one who plays: each frame its pivot (the
// fingertip) presses at the screen point of the earlier climber's bird or the arena's
// fighter, `pressAt` from its origin. The tower game's menu places its hand by layout
// (its bird stands where the hand points) and has none of this; without a player in the
// scene the hand keeps its place.
class MenuHandOnPlayer : public Component {
public:
    // World offset from the player's origin to the point the finger presses.
    Vector3 pressAt{0.0f, -0.3f, 0.0f};

    void LateUpdate() override;

    static void Reflect(TypeBuilder<MenuHandOnPlayer>& t);
};

}  // namespace tb::game

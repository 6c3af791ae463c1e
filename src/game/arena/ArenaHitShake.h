#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// Knocks the arena's camera when the fighter loses lives, so that a blow taken is felt:
// it sits on the rig beside its CameraScript and listens to the lives' changes.
class ArenaHitShake : public Component {
public:
    // How far the camera drops (times the player's shake setting) before it bounces back.
    float strength = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<ArenaHitShake>& t);

private:
    void ChangeLives();
    float lastLives_ = -1.0f;
};

}  // namespace tb::game

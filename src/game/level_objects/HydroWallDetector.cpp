/*
 * Gives a living bird its puff and spike sounds first, while it can still be read, then calls
 * OnPlayerDead; other colliders are ignored.
 */
#include "game/level_objects/HydroWallDetector.h"

#include "game/climber/NewPlayer.h"
#include "game/level_objects/Hazard.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void HydroWallDetector::OnTriggerEnter(Collider* other) {
    NewPlayer* bird = Hazard::LivingBird(other);
    if (!bird) return;
    Hazard::Poof(bird->transform()->position(), 20);
    Hazard::PlaySpikeDeath(*bird);
    bird->OnPlayerDead();
}

TB_REGISTER_COMPONENT(HydroWallDetector);

}  // namespace tb::game

/*
 * Plays the egg's jump animation on pick-up, if it has an animator.
 */
#include "game/climber/EggFollower.h"

#include "game/climber/AnimationParameters.h"

namespace tb::game {

void EggFollower::PickedUp() {
    if (animator) animator->SetTrigger(AnimationParameters::jump());
}

TB_REGISTER_COMPONENT(EggFollower);

}  // namespace tb::game

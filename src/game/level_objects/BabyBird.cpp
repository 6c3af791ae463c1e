/*
 * Sets the animator's offset parameter once, at the start, to a random value between 0 and 1.
 */
#include "game/level_objects/BabyBird.h"

#include "game/climber/AnimationParameters.h"
#include "game/core/KelRandom.h"

namespace tb::game {

void BabyBird::Start() {
    if (animator) animator->SetFloat(AnimationParameters::offset(), KelRandom::Range(0.0f, 1.0f));
}

TB_REGISTER_COMPONENT(BabyBird);

}  // namespace tb::game

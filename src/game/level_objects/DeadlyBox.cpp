#include "game/level_objects/DeadlyBox.h"

#include "game/climber/NewPlayer.h"
#include "game/level_objects/Hazard.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"

namespace tb::game {

void DeadlyBox::OnTriggerEnter(Collider* other) {
    NewPlayer* bird = Hazard::LivingBird(other);
    if (!bird) return;
    // The bird's own death plays its fall sound; a box adds no spike sounds.
    Hazard::Poof(bird->transform()->position(), 20);
    bird->OnPlayerDead();
}

TB_REGISTER_COMPONENT(DeadlyBox);

}  // namespace tb::game

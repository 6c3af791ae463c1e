#include "game/level_objects/EggPickup.h"

#include "game/climber/EggFollower.h"
#include "game/climber/NewPlayer.h"
#include "platform/physics/Collider.h"

namespace tb::game {

void EggPickup::OnTriggerEnter(Collider* other) {
    NewPlayer* bird = other->GetComponent<NewPlayer>();
    // Destroyed at the end of this frame: a second entry in the same step would give
    // the same egg to the tail twice.
    if (!bird || gameObject()->pendingDestroy()) return;
    bird->AddEggToPlayer(eggFollower.get());
    Object::Destroy(gameObject());
}

TB_REGISTER_COMPONENT(EggPickup);

}  // namespace tb::game

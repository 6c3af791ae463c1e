#include "game/level_objects/DeadlyWall.h"

#include "game/climber/NewPlayer.h"
#include "game/level_objects/Hazard.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace tb::game {

void DeadlyWall::OnCollisionEnter(const Collision& collision) {
    NewPlayer* bird = Hazard::LivingBird(collision.collider);
    if (!bird || !bird->isPlayerActive()) return;
    // The normal as the wall sees it points from the bird into the wall, so the puff
    // sits on the bird's far side, out in the open.
    const Vector3 normal = collision.contacts.empty() ? Vector3::zero() : collision.contacts[0].normal;
    Hazard::Poof(bird->rigidbody()->position() - normal, 15);
    Hazard::PlaySpikeDeath(*bird);
    bird->OnPlayerDead();
}

TB_REGISTER_COMPONENT(DeadlyWall);

}  // namespace tb::game

/*
 * Turns the bird's entry into a corner volume into an event carrying the trigger, and sets the
 * bird's drag to 1 first; other colliders are ignored.
 */
#include "game/camera/WallTrigger.h"

#include "game/climber/NewPlayer.h"
#include "platform/physics/Collider.h"

namespace tb::game {

void WallTrigger::Start() { collider_ = GetComponent<Collider>(); }

void WallTrigger::OnTriggerEnter(Collider* other) {
    NewPlayer* bird = other->GetComponent<NewPlayer>();
    if (!bird) return;
    if (bird->rigidbody()) bird->rigidbody()->drag = 1.0f;
    OnEnterWallTrigger.Invoke(this);
}

TB_REGISTER_COMPONENT(WallTrigger);

}  // namespace tb::game

/*
 * Forwards an animation event to methods chosen in data: OnShootEvent walks the bindings, finds
 * each target's components by type name and calls the named operation through ComponentRegistry.
 */
#include "game/climber/PlayerAnimationEvent.h"

#include "platform/core/Debug.h"

namespace tb::game {

void PlayerAnimationEvent::Binding::Reflect(StructBuilder<Binding>& b) {
    b.Field("target", &Binding::target).Field("component", &Binding::component).Field("operation", &Binding::operation);
}

void PlayerAnimationEvent::Reflect(TypeBuilder<PlayerAnimationEvent>& t) {
    t.Field("shootEvent", &PlayerAnimationEvent::shootEvent).Method("OnShootEvent", &PlayerAnimationEvent::OnShootEvent);
}

void PlayerAnimationEvent::OnShootEvent() {
    for (const Binding& b : shootEvent) {
        if (!b.target) continue;
        for (const auto& c : b.target->components()) {
            // Compared by registered type name, so the call goes to every component of that type
            // on the target; others are passed over.
            if (ComponentRegistry::TypeNameOf(c.get()) != b.component) continue;
            if (!ComponentRegistry::CallMethod(c.get(), b.operation))
                Debug::LogWarning("shootEvent: " + b.component + " has no operation " + b.operation);
        }
    }
}

TB_REGISTER_COMPONENT(PlayerAnimationEvent);

}  // namespace tb::game

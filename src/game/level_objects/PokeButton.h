#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UIEvent.h"

namespace tb::game {

class SoundEffect;

// A button on a climbable wall that the bird presses by clinging to it. It works once:
// the first press plays its sound and animation and calls what the level wired to
// OnTriggeredButton (a sliding door's OpenDoor, say); later presses do nothing here,
// though the bird still clings.
class PokeButton : public Component {
public:
    Ref<Animator> animator;
    // Wired in the level: {"target": "Door", "component": "SlideDoor", "operation": "OpenDoor"}.
    UIEvent<> OnTriggeredButton;
    SoundEffect* buttonPressed = nullptr;

    bool pressed() const { return pressed_; }
    // Called by the climber when it mounts on this button's collider.
    void PokeButtonPressed();

    static void Reflect(TypeBuilder<PokeButton>& t);

private:
    bool pressed_ = false;
};

}  // namespace tb::game

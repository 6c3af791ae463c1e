/*
 * Makes a press count once: the first call latches `pressed_`, then plays the sound, fires the
 * animator trigger and invokes the wired event, in that order.
 */
#include "game/level_objects/PokeButton.h"

#include "game/climber/AnimationParameters.h"
#include "game/effects/AudioManager.h"
#include "game/effects/SoundEffect.h"

namespace tb::game {

void PokeButton::Reflect(TypeBuilder<PokeButton>& t) {
    t.Field("animator", &PokeButton::animator)
        .Field("OnTriggeredButton", &PokeButton::OnTriggeredButton)
        .Field("buttonPressed", &PokeButton::buttonPressed)
        .Method("PokeButtonPressed", &PokeButton::PokeButtonPressed);
}

void PokeButton::PokeButtonPressed() {
    if (pressed_) return;
    // Set before the event runs, so a listener that calls back into this method returns at once.
    pressed_ = true;
    if (AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(buttonPressed);
    if (animator) animator->SetTrigger(AnimationParameters::pressed());
    OnTriggeredButton.Invoke();
}

TB_REGISTER_COMPONENT(PokeButton);

}  // namespace tb::game

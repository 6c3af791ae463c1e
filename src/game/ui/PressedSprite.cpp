/*
 * Swaps an image between its pressed art and the sprite it had at Awake. Released restores that
 * remembered sprite, so normal art assigned later is lost on release. Without a pressed sprite,
 * Pressed changes nothing.
 */
#include "game/ui/PressedSprite.h"

#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void PressedSprite::Reflect(TypeBuilder<PressedSprite>& t) {
    t.Field("image", &PressedSprite::image)
        .Field("pressedSprite", &PressedSprite::pressedSprite)
        .Method("Pressed", &PressedSprite::Pressed)
        .Method("Released", &PressedSprite::Released);
}

void PressedSprite::Awake() {
    if (!image) image = GetComponent<Image>();
    if (image) normalSprite_ = image->sprite;
}

void PressedSprite::Pressed() {
    if (image && pressedSprite) image->sprite = pressedSprite;
}

void PressedSprite::Released() {
    if (image) image->sprite = normalSprite_;
}

TB_REGISTER_COMPONENT(PressedSprite);

}  // namespace tb::game

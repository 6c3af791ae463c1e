/*
 * Shifts the button's face by writing an absolute local position, so repeated presses do not add
 * up: with offset (0, -8) two presses still leave it at (0, -8).
 */
#include "game/ui/ButtonScript.h"

#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void ButtonScript::Reflect(TypeBuilder<ButtonScript>& t) {
    t.Field("offset", &ButtonScript::offset)
        .Field("rTRN", &ButtonScript::rTRN)
        .Method("Pressed", &ButtonScript::Pressed)
        .Method("Released", &ButtonScript::Released);
}

void ButtonScript::Pressed() {
    if (rTRN) rTRN->setLocalPosition({offset.x, offset.y, 0.0f});
}

void ButtonScript::Released() {
    if (rTRN) rTRN->setLocalPosition({0.0f, 0.0f, 0.0f});
}

TB_REGISTER_COMPONENT(ButtonScript);

}  // namespace tb::game

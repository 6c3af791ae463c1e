/*
 * Copies the joystick's state into `Input` on each UpdateInput call and passes presses on to the
 * joystick. The first living handler is kept as Instance.
 */
#include "game/input/InputHandler.h"

#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void InputHandler::Reflect(TypeBuilder<InputHandler>& t) { t.Field("_joystick", &InputHandler::_joystick); }

void InputHandler::Awake() {
    bgImage = GetComponent<Image>();
    if (Instance.present() && !(Instance == this)) {
        // A second handler removes its whole object; its OnDestroy then leaves the first one's
        // Instance alone.
        Object::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void InputHandler::OnDestroy() {
    // A handler that is gone must not be reached through Instance.
    if (Instance == this) Instance = nullptr;
}

void InputHandler::UpdateInput() {
    // Without a joystick `Input` keeps its previous values.
    if (!_joystick) return;
    const Vector2 dir = _joystick->InputDir();
    Input.xInput = dir.x;
    Input.yInput = dir.y;
    Input.pointerUp = _joystick->PointerUp();
    Input.pointerHold = _joystick->PointerHold();
    Input.pointerDown = _joystick->PointerDown();
}

void InputHandler::OnPointerDown(PointerEventData& eventData) {
    if (_joystick) _joystick->CenterJoystick(&eventData);
}

void InputHandler::ActivateInput(bool on) {
    if (!_joystick) return;
    // Reset on switching on as well as off, before the object's active state changes.
    _joystick->ResetJoystick();
    _joystick->gameObject()->SetActive(on);
}

TB_REGISTER_COMPONENT(InputHandler);

}  // namespace tb::game

/*
 * Turns the pointer's press, release and click into the button's own events, with Selectable
 * handling press and release first.
 */
#include "platform/ui/Button.h"

#include "platform/core/ComponentRegistry.h"

namespace tb {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Base<Selectable>();
    t.Field("onClick", &Button::onClick).Field("onPointerDown", &Button::onPointerDown);
    t.Field("onPointerUp", &Button::onPointerUp);
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) onPointerDown.Invoke();
}

void Button::OnPointerUp(PointerEventData& eventData) {
    // Sampled before the base handler runs, so the release is judged by the state the press left.
    // Only that state counts here, not whether the button is interactable now.
    const bool wasPressed = isPressed();
    Selectable::OnPointerUp(eventData);
    if (wasPressed) onPointerUp.Invoke();
}

TB_REGISTER_COMPONENT(Button);

}  // namespace tb

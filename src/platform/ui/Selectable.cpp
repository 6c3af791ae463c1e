/*
 * Tracks whether the pointer holds the object down and recolours its target graphic to match. Each
 * method here that changes a flag ends in UpdateTint, which derives the tint afresh from both
 * flags, so new code that changes either must call it too.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace tb {

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable_).Field("targetGraphic", &Selectable::targetGraphic);
    t.Field("colors", &Selectable::colors);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    UpdateTint();
}

void Selectable::OnEnable() { UpdateTint(); }

void Selectable::OnDisable() {
    // Without this, an object disabled while held would still look pressed when enabled again.
    pressed_ = false;
    UpdateTint();
}

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    Select();
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // There is no interactable check here, so a press ends even if interaction was blocked
    // meanwhile.
    pressed_ = false;
    UpdateTint();
}

void Selectable::UpdateTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // Disabled wins over pressed. Only the object's own flag is asked, not the canvas groups.
    Color c = !interactable_ ? colors.disabledColor : (pressed_ ? colors.pressedColor : colors.normalColor);
    g->SetTint(c * colors.colorMultiplier);
}

}  // namespace tb

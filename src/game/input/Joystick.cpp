/*
 * Turns touches into a direction and pointer flags for others to poll. A press re-centres the base
 * and then takes the same step as a drag, so DragStep is the one place that sets a non-zero
 * direction. Polling has to happen after the pointer events and before LateUpdate, which clears
 * the press and release flags; hold and direction last until a release or a reset.
 */
#include "game/input/Joystick.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransformUtility.h"

namespace tb::game {

void Joystick::Reflect(TypeBuilder<Joystick>& t) {
    t.Field("bgImage", &Joystick::bgImage).Field("joystickImage", &Joystick::joystickImage).Field("offset", &Joystick::offset);
}

void Joystick::Awake() { inputBg = GetComponent<Image>(); }

void Joystick::OnEnable() { CenterJoystick(nullptr); }

void Joystick::LateUpdate() {
    pointerUp_ = false;
    pointerDown_ = false;
}

void Joystick::ShowJoystick(bool show) {
    if (bgImage) bgImage->gameObject()->SetActive(show);
    if (joystickImage) joystickImage->gameObject()->SetActive(show);
}

void Joystick::CenterJoystick(const PointerEventData* eventData) {
    ShowJoystick(false);
    const Vector2 p = eventData ? eventData->position : Vector2::zero();
    if (RectTransform* base = JoystickRectTransform()) base->setPosition({p.x, p.y, 0.0f});
    SetKnobOffset(Vector2::zero());
    ShowJoystick(true);
}

void Joystick::ResetJoystick() {
    pointerDown_ = pointerUp_ = pointerHold_ = false;
    inputDir_ = Vector2::zero();
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    CenterJoystick(&eventData);
    // The base has just moved under the finger, so with its pivot at the centre this step gives a
    // direction near zero instead of one left from the last touch.
    DragStep(eventData.position);
    pointerDown_ = true;
    pointerUp_ = false;
    pointerHold_ = true;
}

void Joystick::OnDrag(PointerEventData& eventData) { DragStep(eventData.position); }

void Joystick::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    pointerUp_ = true;
    pointerHold_ = false;
    inputDir_ = Vector2::zero();
    // The knob goes home before hiding, and both images stay hidden until CenterJoystick shows
    // them again.
    SetKnobOffset(Vector2::zero());
    ShowJoystick(false);
}

void Joystick::DragStep(Vector2 screenPoint) {
    pointerUp_ = false;
    pointerHold_ = true;
    RectTransform* base = JoystickRectTransform();
    if (!base) return;
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(base, screenPoint, local)) {
        // Measured in base sizes from the centre: the base's edge is 0.5.
        const Vector2 size = base->sizeDelta();
        if (size.x <= 0.0f || size.y <= 0.0f) return;  // a base of no size gives no direction
        inputDir_ = {local.x / size.x, local.y / size.y};
        if (inputDir_.magnitude() > 1.0f) inputDir_ = inputDir_.normalized();
        // With a base 200 wide and `offset` 2, a finger 100 right of centre gives direction 0.5
        // and a knob offset of 50.
        SetKnobOffset({inputDir_.x * size.x / offset, inputDir_.y * size.y / offset});
        return;
    }
    RectTransform* area = inputBg ? inputBg->rectTransform() : nullptr;
    // This fallback moves the knob only; the direction keeps its last value.
    if (area && RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screenPoint, local)) SetKnobOffset(local);
}

void Joystick::SetKnobOffset(Vector2 v) {
    if (joystickImage) joystickImage->rectTransform()->setAnchoredPosition(v);
}

TB_REGISTER_COMPONENT(Joystick);

}  // namespace tb::game

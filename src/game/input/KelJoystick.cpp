/*
 * Runs a floating stick as a state machine fed from two sides: the pointer handlers set down,
 * dragging and up, while LateUpdate moves down on to holding and up on to idle. Handlers update
 * `axis` before raising their event, so listeners read the current value. A release starts a
 * coroutine that eases the stick home, and the next press stops it.
 */
#include "game/input/KelJoystick.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Input.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/ui/PointerEventData.h"

namespace tb::game {
namespace {

Vector3 OnScreen(Vector2 p) { return {p.x, p.y, 0.0f}; }

}  // namespace

void KelJoystick::Reflect(TypeBuilder<KelJoystick>& t) {
    t.Field("cg", &KelJoystick::cg)
        .Field("state", &KelJoystick::state)
        .Field("joystick", &KelJoystick::joystick)
        .Field("knob", &KelJoystick::knob)
        .Field("joyStickCanvas", &KelJoystick::joyStickCanvas)
        .Field("hideJoystickGraphics", &KelJoystick::hideJoystickGraphics);
}

void KelJoystick::Awake() { instance = this; }

void KelJoystick::Start() {
    SetOpacity(0.0f);
    // Read once, so a later change of the base's width does not alter the clamp or the scale of
    // `axis`.
    if (joystick) maxRadius = 0.5f * joystick->width();
}

void KelJoystick::Update() {
    if (!Input::GetKeyDown(KeyCode::H)) return;
    hideJoystickGraphics = !hideJoystickGraphics;
    // Zero in both cases: switching the graphics back on shows nothing until the next press raises
    // the opacity.
    SetOpacity(0.0f);
}

void KelJoystick::LateUpdate() {
    switch (state) {
        case State::up: state = State::idle; break;
        // A finger that has dragged and then rests stays in dragging, so this event does not
        // resume during that touch.
        case State::holding: PointerEvent.Invoke(); break;
        case State::down: state = State::holding; break;
        case State::idle:
        case State::dragging: break;
    }
}

void KelJoystick::OnDestroy() {
    // A newer joystick may have taken the slot, and destroying an older one must not clear it.
    if (instance == this) instance = nullptr;
}

void KelJoystick::OnPointerDown(PointerEventData& eventData) {
    const Vector2 p = eventData.position;
    if (joystick) joystick->setPosition(OnScreen(p));
    if (knob) knob->setPosition(OnScreen(p));
    // A fade still running would go on overwriting opacity, knob and `axis` during the new touch.
    if (fade_) StopCoroutine(fade_);
    fade_ = {};
    if (!hideJoystickGraphics) SetOpacity(1.0f);
    UpdateJoystick(p);
    state = State::down;
    PointerDownEvent.Invoke();
}

void KelJoystick::OnDrag(PointerEventData& eventData) {
    if (!eventData.dragging) return;
    UpdateJoystick(eventData.position);
    state = State::dragging;
    PointerDragEvent.Invoke(axis);
}

void KelJoystick::OnPointerUp(PointerEventData& eventData) {
    // Comes before the fade, which takes its starting knob position and `axis` from here. The
    // fade's first step has an eased share of 0, so it leaves the release value intact for the
    // listeners.
    UpdateJoystick(eventData.position);
    fade_ = StartCoroutine(FadeCR(), "FadeCR");
    state = State::up;
    PointerUpEvent.Invoke();
}

void KelJoystick::UpdateJoystick(Vector2 screenPoint) {
    if (!joystick || !knob) return;
    knob->setPosition(OnScreen(screenPoint));
    const Vector2 k = knob->anchoredPosition();
    if (k.magnitude() > maxRadius) {
        const Vector2 n = k.normalized();
        // With maxRadius 100 and the knob 130 to the right, the base moves 30 right and carries
        // its child knob along; the next line sets the knob back to 100, under the finger again,
        // and `axis` becomes (1, 0).
        joystick->setPosition(joystick->position() + OnScreen(k - n * maxRadius));
        knob->setAnchoredPosition(n * maxRadius);
    }
    // A base of no width has no direction to give.
    axis = maxRadius > 0.0f ? knob->anchoredPosition() / maxRadius : Vector2::zero();
}

void KelJoystick::SetOpacity(float alpha) {
    if (joyStickCanvas) joyStickCanvas->alpha = alpha;
}

Routine KelJoystick::FadeCR() {
    if (hideJoystickGraphics) co_return;
    float t = 0.0f;
    const Vector3 knobStart = knob ? knob->position() : Vector3{};
    const Vector3 baseCentre = joystick ? joystick->position() : Vector3{};
    const Vector2 axisStart = axis;
    ApplyFadeStep(t, knobStart, baseCentre, axisStart);
    co_await EndOfFrame{};
    while (true) {
        t = Mathf::Min(t + Time::unscaledDeltaTime() / kFadeDuration, 1.0f);
        if (t >= 1.0f) break;
        ApplyFadeStep(t, knobStart, baseCentre, axisStart);
        co_await EndOfFrame{};
    }
    SetOpacity(0.0f);
    fade_ = {};
}

void KelJoystick::ApplyFadeStep(float t, Vector3 knobStart, Vector3 baseCentre, Vector2 axisStart) {
    // The complement of an ease-out cubic over the whole fade.
    SetOpacity(1.0f - (Mathf::Pow(t - 1.0f, 3.0f) + 1.0f));
    // An ease-out quint over the first half; the knob is home from then on.
    const float s = Mathf::Pow(Mathf::Min(2.0f * t, 1.0f) - 1.0f, 5.0f) + 1.0f;
    if (knob) knob->setPosition(knobStart + (baseCentre - knobStart) * s);
    axis = axisStart + (Vector2::zero() - axisStart) * s;
}

TB_REGISTER_COMPONENT(KelJoystick);

}  // namespace tb::game

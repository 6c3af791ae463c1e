#pragma once
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/Vector2.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/ServiceHandle.h"
#include "platform/core/ProcessState.h"

namespace tb::game {

// The game's touch input: a floating joystick on a touch area of the canvas. Wherever
// the finger goes down, the base and knob appear under it; dragging moves the knob
// within `maxRadius` of the base and drags the base along beyond that. The touch turns
// into class-wide events and `axis`; listeners subscribe to the events directly.
//
// Base and knob are placed at screen positions and the knob's offset is read in canvas
// units, so the touch area's canvas must map one canvas unit to one pixel (no scaler).
class KelJoystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    enum class State : int { idle = 0, down = 1, holding = 2, dragging = 3, up = 4 };
    using JoystickEvent = Event<>;
    using JoystickDragEvent = Event<Vector2>;

    // The last joystick created.
    static inline ServiceHandle<KelJoystick> instance{"KelJoystick (the touch joystick)", "touches do not aim"};
    static inline JoystickEvent PointerDownEvent;
    // Once per frame while the finger is down and has not dragged, from the frame
    // after the press.
    static inline JoystickEvent PointerEvent;
    // After `axis` took the release value, so listeners read it.
    static inline JoystickEvent PointerUpEvent;
    static inline JoystickDragEvent PointerDragEvent;
    // The knob's offset from the base's centre as a fraction of maxRadius; length <= 1.
    static inline Vector2 axis{};
    TB_PROCESS_MEMBER(axis);

    Ref<CanvasGroup> cg;  // kept for the scene's use; the joystick does not read it
    State state = State::idle;
    // The base; its pivot is its centre.
    Ref<RectTransform> joystick;
    // A child of the base, anchored at its centre.
    Ref<RectTransform> knob;
    // Shows or hides base and knob together.
    Ref<CanvasGroup> joyStickCanvas;
    // Half the base's width, taken at start.
    float maxRadius = 0.0f;
    // The debug key H: while set the graphics stay invisible and a release leaves the
    // knob and axis where they were.
    bool hideJoystickGraphics = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    // The touch state step: down becomes holding, up becomes idle.
    void LateUpdate() override;
    void OnDestroy() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<KelJoystick>& t);

private:
    static constexpr float kFadeDuration = 0.5f;

    // Puts the knob under the finger, clamps it to maxRadius (dragging the base by the
    // excess) and updates axis.
    void UpdateJoystick(Vector2 screenPoint);
    void SetOpacity(float alpha);
    // Eases the knob and axis back to the centre over the first half, and the graphics
    // out over the whole, in unscaled time.
    Routine FadeCR();
    void ApplyFadeStep(float t, Vector3 knobStart, Vector3 baseCentre, Vector2 axisStart);

    Coroutine fade_;
};

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::KelJoystick::State, "idle", "down", "holding", "dragging", "up");

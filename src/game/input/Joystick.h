#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/Vector2.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tb::game {

// The polled on-screen joystick: the base is re-centred under the finger at each press
// and the knob then moves inside it without dragging it along. It keeps one-frame
// pointer flags and a direction of length at most 1 for InputHandler to copy. The
// formulas take the base's pivot to be its centre.
class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    // The image on this object (the touch area), taken when created.
    Ref<Image> inputBg;
    // The base, and the knob (a child of the base).
    Ref<Image> bgImage;
    Ref<Image> joystickImage;
    // Divides the direction into the knob's offset, in base sizes.
    float offset = 2.0f;

    Vector2 InputDir() const { return inputDir_; }
    bool PointerUp() const { return pointerUp_; }
    bool PointerHold() const { return pointerHold_; }
    bool PointerDown() const { return pointerDown_; }
    RectTransform* JoystickRectTransform() const { return bgImage ? bgImage->rectTransform() : nullptr; }

    void ShowJoystick(bool show);
    // Re-centres the base under the event's pointer, or at the screen's origin without one.
    void CenterJoystick(const PointerEventData* eventData);
    // All flags off and no direction.
    void ResetJoystick();

    void Awake() override;
    void OnEnable() override;
    // The one-frame flags end with the frame's updates.
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<Joystick>& t);

private:
    void DragStep(Vector2 screenPoint);
    void SetKnobOffset(Vector2 v);

    Vector2 inputDir_;
    bool pointerUp_ = false;
    bool pointerHold_ = false;
    bool pointerDown_ = false;
};

}  // namespace tb::game

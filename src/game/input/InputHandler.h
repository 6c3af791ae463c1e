#pragma once
#include "game/input/Joystick.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/core/ServiceHandle.h"

namespace tb::game {

// The joystick's state as one frame saw it, for components that prefer to poll.
struct FrameInput {
    float xInput = 0.0f;
    float yInput = 0.0f;
    bool pointerUp = false;
    bool pointerHold = false;
    bool pointerDown = false;
};

// Copies the polled joystick into `Input` once per frame. One per scene: a second one
// removes its own object when it is created. A press on the handler's own touch area
// re-centres the joystick there. The game's climber takes its input from KelJoystick;
// this path is for any scene that wants to poll.
//
// Whether a press or release shows in `Input` in the frame it happens depends on the
// event system running before the handler's Update, which the engine's frame does.
class InputHandler : public Component, public IPointerDownHandler {
public:
    static inline ServiceHandle<InputHandler> Instance{"InputHandler (the polled joystick)", "polled input reads nothing"};

    Ref<Joystick> _joystick;
    FrameInput Input;
    // The image on this object (its touch area), taken when created.
    Ref<Image> bgImage;

    void ShowInput() { ActivateInput(true); }
    void HideInput() { ActivateInput(false); }

    void Awake() override;
    void Update() override { UpdateInput(); }
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<InputHandler>& t);

private:
    void UpdateInput();
    void ActivateInput(bool on);
};

}  // namespace tb::game

#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace tb::game {

// A marker on the game screen's overlay for a point of the world: it sits where the
// point is on the screen, kept `margin2` inside the canvas's edges (a point off screen
// is marked at the nearest edge), and its arrow turns outwards, from the screen's
// middle towards the point, while `icon` stays upright. It follows an object, or marks
// a fixed world point. Made switched off from a template; Init places it, ToggleActive
// (true) switches it on with a pop-in from a quarter of its size. It stays until the
// game screen hides, which destroys every indicator.
class OverlayIndicatorScript : public Component {
public:
    // The followed object, in following mode.
    Ref<Transform> target;
    // The indicator's own rectangle, taken when it is created.
    Ref<RectTransform> rTRN;
    // The main camera, taken when it is created.
    Ref<Camera> main;
    // True: follow `target`; false: mark `targetPos`.
    bool useTransform = false;
    Vector3 targetPos{};
    // Where the indicator sits on the overlay after clamping.
    Vector3 currentPos{};
    // The game screen canvas's size when the indicator was set up, for the clamp.
    Vector2 sizeDelta{};
    // Kept upright while the arrow turns.
    Ref<Transform> icon;
    // The arrow's last angle, in degrees.
    float angle = 0.0f;
    // Kept from each edge of the canvas, in canvas units.
    float margin2 = 80.0f;
    bool active = false;

    void Awake() override;
    // Sets up in following mode.
    void Init(Transform* followed);
    // Sets up in fixed mode, marking a world point.
    void Init(Vector3 worldPoint);
    // Restarts the pop-in when `show` and the indicator is on in the scene.
    void Show(bool show);
    // Switches the indicator (and its object) on or off; switching on pops it in.
    void ToggleActive(bool on);
    // Places and turns the indicator, after every other per-frame step of the frame
    // (the camera has moved). Derived indicators may place themselves otherwise.
    void LateUpdate() override;

    static void Reflect(TypeBuilder<OverlayIndicatorScript>& t);

private:
    static constexpr float kBounceFrom = 0.25f, kBounceSeconds = 0.5f;

    void AttachToOverlay();
    Routine Bounce_CR();
};

}  // namespace tb::game

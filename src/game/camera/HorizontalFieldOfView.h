#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"

namespace tb::game {

// Keeps the camera's width of view the same on every phone: the tower's face fills the
// screen's width alike on a short and a tall screen, and a taller screen shows more sky
// above and below instead of cutting the face's sides off. Sets the camera's vertical
// field of view from its aspect each frame (a window may change size while it plays).
class HorizontalFieldOfView : public Component {
public:
    // Degrees across the screen's width.
    float horizontalFieldOfView = 30.0f;

    void Awake() override;
    void LateUpdate() override;

    // The vertical field of view, in degrees, that gives `horizontal` degrees across a
    // view of width / height `aspect`.
    static float VerticalFor(float horizontal, float aspect);

    static void Reflect(TypeBuilder<HorizontalFieldOfView>& t);

private:
    Camera* camera_ = nullptr;
    // The last answer and what it was worked out from: the aspect rarely changes, and
    // the tangent and arc tangent are the frame's cost otherwise.
    float forHorizontal_ = 0.0f, forAspect_ = 0.0f, vertical_ = 0.0f;
    bool known_ = false;
};

}  // namespace tb::game

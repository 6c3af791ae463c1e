/*
 * Converts a fixed horizontal angle into the camera's vertical one, once on waking and again in
 * each LateUpdate.
 */
#include "game/camera/HorizontalFieldOfView.h"

#include <cmath>
#include <numbers>

#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void HorizontalFieldOfView::Reflect(TypeBuilder<HorizontalFieldOfView>& t) {
    t.Field("horizontalFieldOfView", &HorizontalFieldOfView::horizontalFieldOfView);
}

// Halving the angle gives half the view's width as a tangent, and dividing by the aspect gives
// half its height: 30 degrees at aspect 0.5 comes to about 56.4.
float HorizontalFieldOfView::VerticalFor(float horizontal, float aspect) {
    constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
    // Written as a negation so that a NaN aspect is caught along with zero and negative ones.
    if (!(aspect > 0.0f)) return horizontal;
    const float halfWidth = std::tan(horizontal / kDegrees / 2.0f);
    return 2.0f * std::atan(halfWidth / aspect) * kDegrees;
}

void HorizontalFieldOfView::Awake() {
    camera_ = GetComponent<Camera>();
    LateUpdate();
}

void HorizontalFieldOfView::LateUpdate() {
    if (camera_) camera_->fieldOfView = VerticalFor(horizontalFieldOfView, camera_->aspect());
}

TB_REGISTER_COMPONENT(HorizontalFieldOfView);

}  // namespace tb::game

/*
 * Turns a fixed horizontal angle into the vertical one the camera takes, reworking it only when
 * the angle or the aspect changes but writing it to the camera every LateUpdate, with Awake
 * running the same path once.
 */
#include "game/camera/HorizontalFieldOfView.h"

#include <cmath>
#include <numbers>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Mathf.h"

namespace tb::game {

void HorizontalFieldOfView::Reflect(TypeBuilder<HorizontalFieldOfView>& t) {
    t.Field("horizontalFieldOfView", &HorizontalFieldOfView::horizontalFieldOfView);
}

float HorizontalFieldOfView::VerticalFor(float horizontal, float aspect) {
    constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
    // Written as a negation so that a NaN aspect is caught along with zero and negative ones.
    if (!(aspect > 0.0f)) return horizontal;
    // For 30 degrees at aspect 0.5: tan(15°) is 0.268, doubled to 0.536, giving about 56.4
    // degrees.
    const float halfWidth = std::tan(horizontal / kDegrees / 2.0f);
    return 2.0f * std::atan(halfWidth / aspect) * kDegrees;
}

void HorizontalFieldOfView::Awake() {
    camera_ = GetComponent<Camera>();
    LateUpdate();
}

void HorizontalFieldOfView::LateUpdate() {
    if (!camera_) return;
    const float aspect = camera_->aspect();
    if (!known_ || !Mathf::SameBits(aspect, forAspect_) || !Mathf::SameBits(horizontalFieldOfView, forHorizontal_)) {
        vertical_ = VerticalFor(horizontalFieldOfView, aspect);
        forAspect_ = aspect;
        forHorizontal_ = horizontalFieldOfView;
        known_ = true;
    }
    camera_->fieldOfView = vertical_;
}

TB_REGISTER_COMPONENT(HorizontalFieldOfView);

}  // namespace tb::game

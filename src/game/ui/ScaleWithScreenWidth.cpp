/*
 * Scales a rectangle by the screen's pixel width. Awake records the designed size before the first
 * Apply overwrites it, and Update calls Apply again when the width differs.
 */
#include "game/ui/ScaleWithScreenWidth.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace tb::game {

void ScaleWithScreenWidth::Reflect(TypeBuilder<ScaleWithScreenWidth>& t) {
    t.Field("referenceWidth", &ScaleWithScreenWidth::referenceWidth);
}

void ScaleWithScreenWidth::Awake() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) designSize_ = rt->sizeDelta();
    Apply();
}

void ScaleWithScreenWidth::Update() {
    if (Screen::width() != appliedWidth_) Apply();
}

void ScaleWithScreenWidth::Apply() {
    appliedWidth_ = Screen::width();
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt || referenceWidth <= 0.0f || appliedWidth_ <= 0) return;
    // Scaling starts from the designed size, so repeated calls don't compound: at 1080 pixels
    // against 540, a width of 100 becomes 200.
    rt->setSizeDelta(designSize_ * (static_cast<float>(appliedWidth_) / referenceWidth));
}

TB_REGISTER_COMPONENT(ScaleWithScreenWidth);

}  // namespace tb::game

/*
 * Works out the pixels per canvas unit that Canvas::Refresh applies to a root canvas. ScaleFor
 * returns a fixed factor or a blend of the width and height ratios, and remembers the last blend
 * with its inputs.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Canvas.h"

namespace tb {

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode).Field("scaleFactor", &CanvasScaler::scaleFactor);
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    t.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // The reference and match are compared bit for bit, so any edit to these fields leads to a new
    // blend. The starting width of -1 matches no screen, which forces the first one.
    const Asked now{screenWidth, screenHeight, referenceResolution, matchWidthOrHeight, 0.0f};
    if (now.width != asked_.width || now.height != asked_.height || !Mathf::SameBits(now.reference, asked_.reference) ||
        !Mathf::SameBits(now.match, asked_.match)) {
        asked_ = now;
        asked_.factor = BlendedScale(screenWidth, screenHeight);
    }
    return asked_.factor;
}

float CanvasScaler::BlendedScale(int screenWidth, int screenHeight) const {
    // Blending the logarithms keeps the factor fair: a screen twice as wide and half
    // as tall as the reference gives 1 at a match of 0.5.
    const float logW = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float logH = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    const float m = Mathf::Clamp01(matchWidthOrHeight);
    // With a reference of 800x600, a 1600x600 screen has logarithms 1 and 0: match 0 gives 2,
    // match 0.5 about 1.41 and match 1 gives 1.
    return std::exp2(logW + (logH - logW) * m);
}

void CanvasScaler::OnEnable() {
    if (Canvas* c = GetComponent<Canvas>()) c->Refresh();
}

void CanvasScaler::OnDisable() {
    if (Canvas* c = GetComponent<Canvas>()) c->Refresh();
}

TB_REGISTER_COMPONENT(CanvasScaler);

}  // namespace tb

/*
 * Lays a strip from the base's centre to the knob, after the frame's updates have moved the knob.
 * Length and angle come from the knob's offset, and thickness from how far that offset reaches.
 */
#include "game/input/PullBand.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/ui/RectTransform.h"

namespace tb::game {

void PullBand::Reflect(TypeBuilder<PullBand>& t) {
    t.Field("knob", &PullBand::knob)
        .Field("slackThickness", &PullBand::slackThickness)
        .Field("stretchedThickness", &PullBand::stretchedThickness);
}

void PullBand::LateUpdate() {
    if (shape_.Changed()) {
        band_ = dynamic_cast<RectTransform*>(transform());
        base_ = band_ ? dynamic_cast<RectTransform*>(band_->parent()) : nullptr;
    }
    RectTransform* band = band_;
    RectTransform* base = base_;
    if (!band || !base || !knob) return;
    const Vector2 k = knob->anchoredPosition();
    if (k.x == laidOutFor_.x && k.y == laidOutFor_.y && base->sizeDelta().x == laidOutWidth_) return;
    laidOutFor_ = k;
    laidOutWidth_ = base->sizeDelta().x;
    const float length = k.magnitude();
    // The floor of 1 keeps the division below defined for a base without width.
    const float reach = Mathf::Max(0.5f * base->sizeDelta().x, 1.0f);
    // The design sizes hold for a base of 220 units; a base scaled for a wider screen
    // scales the band's thickness with it.
    const float scale = base->sizeDelta().x / 220.0f;
    // With the default thicknesses, a 220 wide base and the knob 55 out give 55 / 110 = 0.5, so 19
    // units.
    const float thickness = Mathf::Lerp(slackThickness, stretchedThickness, Mathf::Clamp01(length / reach)) * scale;
    // Pivoting on the left edge's middle keeps that end at the centre while the strip grows and
    // turns.
    band->setPivot({0.0f, 0.5f});
    band->setAnchoredPosition(Vector2::zero());
    band->setSizeDelta({length, thickness});
    const float degrees = Mathf::Atan2(k.y, k.x) * Mathf::Rad2Deg;
    band->setLocalRotation(Quaternion::Euler(0.0f, 0.0f, degrees));
}

TB_REGISTER_COMPONENT(PullBand);

}  // namespace tb::game

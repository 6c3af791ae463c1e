#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/ShapeWatch.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
class RectTransform;
}

namespace tb::game {

// The rubber band of the joystick's picture: a strip from the anchor (the base's centre,
// where the finger went down) to the knob, thinning as it stretches, so a drag reads as
// drawing a catapult rather than pushing a pad. On the band's own rectangle, a child of
// the base drawn before the knob; it follows the knob after the frame's updates.
class PullBand : public Component {
public:
    Ref<RectTransform> knob;
    // Thickness in the base's units when slack and at the full reach (half the base's width).
    float slackThickness = 26.0f;
    float stretchedThickness = 12.0f;

    void LateUpdate() override;

    static void Reflect(TypeBuilder<PullBand>& t);

private:
    // What the band was last laid out for: it is rebuilt only when the knob or the base
    // moved, not every frame the joystick rests.
    Vector2 laidOutFor_{-1.0f, -1.0f};
    float laidOutWidth_ = -1.0f;
    // The band's rectangle and its base's, looked up again only when some object's
    // components or parent changed (two casts a frame otherwise).
    RectTransform* band_ = nullptr;
    RectTransform* base_ = nullptr;
    ShapeWatch shape_;
};

}  // namespace tb::game

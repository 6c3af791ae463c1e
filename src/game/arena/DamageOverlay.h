#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
class Prefab;
class RectTransform;
}  // namespace tb

namespace tb::game {

class DamageScript;

// The drawn half of an enemy's DamageScript. The indicator's pictures (the health bar,
// the attack marker) are user-interface objects, which draw only under a canvas, while
// the DamageScript rides on the enemy: this component makes the enemy's own copy of
// `indicator` on the one canvas of enemy indicators, hands its parts to the DamageScript
// beside it and keeps it at this object's place on the screen. It lives and hides with
// the enemy: an enemy copied by a split makes its own.
class DamageOverlay : public Component {
public:
    // The indicator's template: "Bar" (with "Bar/Fill"), "Attack" and a CanvasGroup, the
    // fading one.
    Prefab* indicator = nullptr;
    // The canvas the indicators of all enemies share, made on first use.
    Prefab* indicatorCanvas = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    RectTransform* placed() const { return placed_.get(); }

    static void Reflect(TypeBuilder<DamageOverlay>& t);

private:
    Ref<RectTransform> placed_;
    bool onScreen_ = true;

    Transform* SharedCanvas();
    void Attach();
    void Show(bool show);
};

}  // namespace tb::game

/*
 * Animates the bar and the marker with named coroutines that share health_, newHealth_ and two
 * flags. A blow stores the new fill, then one routine drains the bar, one lifts and later fades
 * it, and one bounces its scale. The marker's pulse runs apart from these until it is switched off
 * or everything is hidden.
 */
#include "game/arena/DamageScript.h"

#include "game/core/KelLerp.h"
#include "game/core/KelProgress.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tb::game {

void DamageScript::Reflect(TypeBuilder<DamageScript>& t) {
    t.Field("fillImage", &DamageScript::fillImage)
        .Field("bg", &DamageScript::bg)
        .Field("attack", &DamageScript::attack)
        .Field("canvas", &DamageScript::canvas);
}

void DamageScript::Start() {
    if (attack) attack->gameObject()->SetActive(false);
    if (bg) bg->gameObject()->SetActive(false);
}

// Upright over the enemy whatever its heading.
void DamageScript::Update() { transform()->setRotation(Quaternion::identity()); }

void DamageScript::Restart(Routine routine, const char* name) {
    StopCoroutine(name);
    StartCoroutine(std::move(routine), name);
}

void DamageScript::ShowFill(float fill) {
    if (fillImage) fillImage->fillAmount = fill;
}

void DamageScript::Attack(bool attackOn) {
    StopCoroutine("Pulse_CR");
    if (attack) attack->gameObject()->SetActive(attackOn);
    if (attackOn) StartCoroutine(Pulse_CR(), "Pulse_CR");
}

// newHealth is a share of the full bar: 1.5 left of 2 arrives as 0.75.
void DamageScript::Hit(float newHealth) {
    newHealth_ = newHealth;
    if (bg) bg->gameObject()->SetActive(true);
    Restart(Change_CR(), "Change_CR");
    // A rise under way is left to finish, so a second blow does not drop the bar back to its
    // starting height.
    if (!isMoving) StartCoroutine(Move_CR(), "Move_CR");
    Restart(Bounce_CR(), "Bounce_CR");
}

void DamageScript::Hide() {
    for (const char* routine : {"Pulse_CR", "Change_CR", "Move_CR", "Bounce_CR"}) StopCoroutine(routine);
    // A stopped routine never reaches the line that clears its flag, and a stale isMoving would
    // keep the next Hit from starting Move_CR.
    isMoving = false;
    isChanging = false;
    if (attack) attack->gameObject()->SetActive(false);
    if (bg) bg->gameObject()->SetActive(false);
}

Routine DamageScript::Pulse_CR() {
    for (;;) {
        co_await KelProgress::Run(0.25f, [this](float t) {
            if (attack) attack->setLocalScale(Vector3::one() * KelLerp::EaseInCubic(1.0f, 1.2f, t, 1.0f));
        });
    }
}

Routine DamageScript::Bounce_CR() {
    co_await KelProgress::Run(0.5f, [this](float t) {
        if (bg) bg->setLocalScale(Vector3::one() * KelLerp::EaseOutBounce(1.5f, 1.0f, t, 1.0f));
        ShowFill(health_);
    });
}

Routine DamageScript::Change_CR() {
    isChanging = true;
    co_await WaitForSeconds{0.25f};
    // Read after the wait, from the fill reached so far: a drain cut short at 0.7 by another blow
    // goes on from 0.7.
    const float start = health_;
    co_await KelProgress::Run(0.5f, [this, start](float t) {
        health_ = KelLerp::EaseOutCubic(start, newHealth_, t, 1.0f);
        ShowFill(health_);
    });
    health_ = newHealth_;
    ShowFill(newHealth_);
    isChanging = false;
}

Routine DamageScript::Move_CR() {
    isMoving = true;
    if (canvas) canvas->alpha = 1.0f;
    co_await KelProgress::Run(1.5f, [this](float t) {
        if (bg) bg->setAnchoredPosition({0.0f, KelLerp::EaseOutCubic(0.0f, 40.0f, t, 1.0f)});
    });
    isMoving = false;
    while (isChanging) co_await NextFrame{};
    // A drain takes about 0.75 s with its wait, so a blow 1.2 s into the rise holds this fade back
    // until about 1.95 s.
    co_await KelProgress::Run(0.5f, [this](float t) {
        if (canvas) canvas->alpha = KelLerp::EaseInCubic(1.0f, 0.0f, t, 1.0f);
    });
    if (canvas) canvas->alpha = 0.0f;
}

TB_REGISTER_COMPONENT(DamageScript);

}  // namespace tb::game

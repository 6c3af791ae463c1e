#include "game/ui/HeartScript.h"

#include "game/core/KelLerp.h"
#include "game/core/KelProgress.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void HeartScript::Reflect(TypeBuilder<HeartScript>& t) {
    t.Field("fillImage", &HeartScript::fillImage)
        .Field("bg", &HeartScript::bg)
        .Field("health", &HeartScript::health)
        .Field("endHealth", &HeartScript::endHealth)
        .Field("sort", &HeartScript::sort)
        .Method("Change", &HeartScript::Change);
}

void HeartScript::Change(float newHealth) {
    if (newHealth == endHealth) return;
    endHealth = newHealth;
    Restart(Change_CR(), "Change_CR");
    Restart(Bounce_CR(), "Bounce_CR");
}

void HeartScript::OnDisable() {
    health = endHealth;
    ShowFill(endHealth);
    if (bg) bg->setLocalScale(Vector3::one());
    if (sort) sort->sortingOrder = 0;
}

// Stops the running instance first: at most one of each routine per heart.
void HeartScript::Restart(Routine routine, const char* name) {
    StopCoroutine(name);
    StartCoroutine(std::move(routine), name);
}

Routine HeartScript::Change_CR() {
    const float start = health;
    co_await WaitForSeconds{0.25f};
    co_await KelProgress::Run(0.5f, [this, start](float t) {
        health = KelLerp::EaseOutCubic(start, endHealth, t, 1.0f);
        ShowFill(health);
    });
    ShowFill(endHealth);
}

// Also shows `health` every frame: during the change's first quarter second that is the
// old fill, so the heart bounces full (or empty) before it drains (or refills).
Routine HeartScript::Bounce_CR() {
    if (sort) sort->sortingOrder = 10;
    co_await KelProgress::Run(0.5f, [this](float t) {
        if (bg) bg->setLocalScale(Vector3::one() * KelLerp::EaseOutBounce(1.5f, 1.0f, t, 1.0f));
        ShowFill(health);
    });
    if (sort) sort->sortingOrder = 0;
}

void HeartScript::ShowFill(float fill) {
    if (fillImage) fillImage->fillAmount = fill;
}

TB_REGISTER_COMPONENT(HeartScript);

}  // namespace tb::game

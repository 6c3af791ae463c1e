#include "game/ui/HealthScript.h"

#include <cmath>

#include "game/core/KelGameGlobals.h"
#include "game/core/KelPlayerData.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"

namespace tb::game {

void HealthScript::Reflect(TypeBuilder<HealthScript>& t) {
    t.Field("hearts", &HealthScript::hearts).Field("lives", &HealthScript::lives).Method("ChangeLives", &HealthScript::ChangeLives);
}

bool HealthScript::HasHearts() { return KelGameGlobals::maxLives > 1.0f; }

void HealthScript::OnEnable() {
    if (HasHearts()) KelPlayerData::ChangeLives.Subscribe(this, &HealthScript::ChangeLives);
}

// Whatever maxLives says now: a listener must never outlive the row.
void HealthScript::OnDisable() { KelPlayerData::ChangeLives.Unsubscribe(this, &HealthScript::ChangeLives); }

void HealthScript::Start() {
    if (!HasHearts()) return;
    for (size_t i = 0; i < hearts.size(); ++i)
        if (hearts[i]) hearts[i]->gameObject()->SetActive(KelGameGlobals::maxLives > static_cast<float>(i));
}

void HealthScript::ChangeLives() {
    if (!HasHearts()) return;
    const float newLives = KelPlayerData::lives();
    if (newLives > lives) Refill(newLives);
    if (newLives < lives) Drain(newLives);
    lives = newLives;
}

// Heart i − 1 stands for the i-th life. Those above the old count fill up to the new
// one: whole, the one holding a fraction partly, and none beyond it (a gain to less than
// the maximum must not show lives the bird does not have).
void HealthScript::Refill(float newLives) {
    for (int i = 1; i <= HeartCount(); ++i)
        if (HeartScript* heart = Heart(i - 1); heart && lives < static_cast<float>(i))
            heart->Change(Mathf::Clamp01(newLives - static_cast<float>(i - 1)));
}

// The heart holding the fraction of a life is partly filled; every heart above it empties.
void HealthScript::Drain(float newLives) {
    const float whole = std::floor(newLives);
    for (int i = 1; i <= HeartCount(); ++i) {
        HeartScript* heart = Heart(i - 1);
        if (!heart || newLives >= static_cast<float>(i)) continue;
        heart->Change(whole == static_cast<float>(i - 1) ? newLives - whole : 0.0f);
    }
}

// The hearts that stand for a life: one per life up to maxLives (a fraction above a
// whole number counts as one more), and no more than the list holds.
int HealthScript::HeartCount() const {
    int count = 0;
    while (count < static_cast<int>(hearts.size()) && static_cast<float>(count) < KelGameGlobals::maxLives) ++count;
    return count;
}

// Hearts that are gone are skipped.
HeartScript* HealthScript::Heart(int index) const { return hearts[static_cast<size_t>(index)].get(); }

TB_REGISTER_COMPONENT(HealthScript);

}  // namespace tb::game

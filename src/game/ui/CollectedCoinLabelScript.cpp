/*
 * Keeps one text in step with one of two coin counts and bounces it while the count is above a
 * threshold. Listen picks the change event by counterType and runs its handler at once, so the
 * text is right without waiting for a change. The handlers read the count from KelPlayerData and
 * pass a bounce to a named routine, which OnDisable's reset backs up.
 */
#include "game/ui/CollectedCoinLabelScript.h"

#include <string>

#include "game/core/KelLerp.h"
#include "game/core/KelPlayerData.h"
#include "game/core/KelProgress.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"

namespace tb::game {

void CollectedCoinLabelScript::Reflect(TypeBuilder<CollectedCoinLabelScript>& t) {
    t.Field("coins", &CollectedCoinLabelScript::coins)
        .Field("label", &CollectedCoinLabelScript::label)
        .Field("counterType", &CollectedCoinLabelScript::counterType)
        .Method("ChangeCollectedCoins", &CollectedCoinLabelScript::ChangeCollectedCoins)
        .Method("ChangeTotalCoins", &CollectedCoinLabelScript::ChangeTotalCoins);
}

void CollectedCoinLabelScript::Start() { Listen(); }

// The first enabling comes before Start, which does the listening then.
void CollectedCoinLabelScript::OnEnable() {
    if (lifecycle().started) Listen();
}

// Also ends a bounce cut short (the routine stops with the object): back to full size.
void CollectedCoinLabelScript::OnDisable() {
    SetScale(1.0f);
    // Drops both handlers without looking at counterType, so a type changed while enabled leaves
    // none behind.
    KelPlayerData::ChangeCollectedCoins.Unsubscribe(this, &CollectedCoinLabelScript::ChangeCollectedCoins);
    KelPlayerData::ChangeCoins.Unsubscribe(this, &CollectedCoinLabelScript::ChangeTotalCoins);
}

void CollectedCoinLabelScript::Listen() {
    // Both cases return, so only a value outside the enum reaches the error below.
    switch (counterType) {
        case CounterType::Collected:
            KelPlayerData::ChangeCollectedCoins.Subscribe(this, &CollectedCoinLabelScript::ChangeCollectedCoins);
            return ChangeCollectedCoins();
        case CounterType::Total:
            KelPlayerData::ChangeCoins.Subscribe(this, &CollectedCoinLabelScript::ChangeTotalCoins);
            return ChangeTotalCoins();
    }
    Debug::LogError("CollectedCoinLabelScript on '" + gameObject()->name() + "': counterType " +
                    std::to_string(static_cast<int>(counterType)) +
                    " is out of range; set it to \"Collected\" or \"Total\" in the template");
}

void CollectedCoinLabelScript::ChangeCollectedCoins() {
    if (!label) return;
    label->text = std::to_string(KelPlayerData::collectedCoins());
    // Compares with the fixed threshold, not the last number shown: with coins at 5, a refresh at
    // 5 stays still, while 6 bounces, and so does a fall from 9 to 7. An inactive label still gets
    // its text.
    if (KelPlayerData::collectedCoins() > coins && label->gameObject()->activeInHierarchy()) RestartBounce();
}

void CollectedCoinLabelScript::ChangeTotalCoins() {
    if (!label) return;
    label->text = "TOTAL " + std::to_string(KelPlayerData::coins());
    if (KelPlayerData::coins() > coins && label->gameObject()->activeInHierarchy()) RestartBounce();
}

void CollectedCoinLabelScript::RestartBounce() {
    // Two bounces running together would both write the scale each frame.
    StopCoroutine("Bounce_CR");
    StartCoroutine(Bounce_CR(), "Bounce_CR");
}

Routine CollectedCoinLabelScript::Bounce_CR() {
    co_await KelProgress::Run(0.5f, [this](float t) { SetScale(KelLerp::EaseOutBounce(1.2f, 1.0f, t, 1.0f)); });
    SetScale(1.0f);
}

void CollectedCoinLabelScript::SetScale(float s) {
    if (label) label->transform()->setLocalScale(Vector3::one() * s);
}

TB_REGISTER_COMPONENT(CollectedCoinLabelScript);

}  // namespace tb::game

#pragma once
#include <cstdint>

#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace tb::game {

// A coin counter that jumps to 1.2 times its size and bounces back whenever its number
// goes above `coins`. `Collected` shows the acorns of the level in play; `Total` shows
// the banked balance as "TOTAL 1250" (collected acorns join it when a level is won, so
// it is right on every screen). It listens while enabled, from its start on, and
// catches up with the number whenever it is enabled again.
class CollectedCoinLabelScript : public Component {
public:
    enum class CounterType : int32_t { Collected = 0, Total = 1 };

    // The bounce threshold; the counter never changes it.
    int32_t coins = 0;
    Ref<Text> label;
    CounterType counterType = CounterType::Collected;

    void ChangeCollectedCoins();
    void ChangeTotalCoins();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<CollectedCoinLabelScript>& t);

private:
    // Subscribes the handler of `counterType` and refreshes; an out-of-range type is a
    // fault in the template, logged, and the counter stays still.
    void Listen();
    void RestartBounce();
    Routine Bounce_CR();
    void SetScale(float s);
};

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::CollectedCoinLabelScript::CounterType, "Collected", "Total");

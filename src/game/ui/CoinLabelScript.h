#pragma once
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace tb::game {

// A text that shows the player's banked coins, kept up to date from the moment it
// starts until it is destroyed (it listens while hidden too, so it is right when shown).
class CoinLabelScript : public Component {
public:
    Ref<Text> label;

    void ChangeCoins();

    void Start() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<CoinLabelScript>& t);
};

}  // namespace tb::game

/*
 * Writes the coin balance into a text at start and on the change event, reading the number afresh
 * from KelPlayerData.
 */
#include "game/ui/CoinLabelScript.h"

#include <string>

#include "game/core/KelPlayerData.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void CoinLabelScript::Reflect(TypeBuilder<CoinLabelScript>& t) {
    t.Field("label", &CoinLabelScript::label).Method("ChangeCoins", &CoinLabelScript::ChangeCoins);
}

void CoinLabelScript::Start() {
    KelPlayerData::ChangeCoins.Subscribe(this, &CoinLabelScript::ChangeCoins);
    // The subscription alone would leave the label's old text until the next change.
    ChangeCoins();
}

void CoinLabelScript::OnDestroy() { KelPlayerData::ChangeCoins.Unsubscribe(this, &CoinLabelScript::ChangeCoins); }

void CoinLabelScript::ChangeCoins() {
    if (label) label->text = std::to_string(KelPlayerData::coins());
}

TB_REGISTER_COMPONENT(CoinLabelScript);

}  // namespace tb::game

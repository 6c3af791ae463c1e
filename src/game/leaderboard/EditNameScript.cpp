/*
 * Shows the stored player name in a label and opens a text field to change it; KelPlayerData holds
 * the name, so nothing is cached here.
 */
#include "game/leaderboard/EditNameScript.h"

#include "game/core/KelPlayerData.h"
#include "game/leaderboard/LeaderboardCell.h"
#include "game/leaderboard/MyExtensions.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void EditNameScript::Reflect(TypeBuilder<EditNameScript>& t) {
    t.Field("field", &EditNameScript::field)
        .Field("userLabel", &EditNameScript::userLabel)
        .Method("StartEdit", &EditNameScript::StartEdit)
        .Method("SaveField", &EditNameScript::SaveField);
}

void EditNameScript::Start() {
    ShowName();
    if (!field) return;
    // Filling the field this way does not raise its change event.
    field->SetTextWithoutNotify(KelPlayerData::username());
    field->gameObject()->SetActive(false);
}

void EditNameScript::StartEdit() {
    if (!field) return;
    field->gameObject()->SetActive(true);
    // The field's object has to be active first, since an inactive field cannot take the focus.
    field->ActivateInputField();
}

void EditNameScript::SaveField() {
    if (!field) return;
    KelPlayerData::setUsername(field->text());
    field->gameObject()->SetActive(false);
    // Reads the name back from KelPlayerData, so it must follow the store.
    ShowName();
}

// The whole name is stored; the row shows what fits.
void EditNameScript::ShowName() {
    if (userLabel) userLabel->text = MyExtensions::ToDisplayName(KelPlayerData::username(), LeaderboardCell::kNameCharacters);
}

TB_REGISTER_COMPONENT(EditNameScript);

}  // namespace tb::game

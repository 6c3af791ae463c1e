#pragma once
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace tb::game {

// Edits the player's name: the edit button opens a one-line field, finishing the edit
// stores the name and shows it on the player's row.
class EditNameScript : public Component {
public:
    Ref<InputField> field;
    Ref<Text> userLabel;

    void Start() override;
    void StartEdit();
    // Stores the field's text as the player's name (which persists it).
    void SaveField();

    static void Reflect(TypeBuilder<EditNameScript>& t);

private:
    void ShowName();
};

}  // namespace tb::game

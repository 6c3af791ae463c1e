#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace tb {

class Graphic;
class Text;

// A one-line text input. Pressing it selects it and starts editing, with the caret
// where the pointer went down; typed text (Input::inputString) goes in at the caret,
// Backspace deletes before it, Left and Right move it. Return, or pressing anywhere
// else, ends the edit; Escape ends it and puts back the text it started with. Each
// end of an edit raises `onEndEdit` with the text; every change raises
// `onValueChanged`. The text shows in `textComponent`; `placeholder` shows instead
// while the text is empty. `characterLimit` counts characters (0: no limit).
class InputField : public Selectable, public IUpdateSelectedHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    bool readOnly = false;
    float caretBlinkRate = 0.85f;
    float caretWidth = 1.0f;
    Color caretColor = {50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Raises onValueChanged when the text changes.
    void setText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return focused_; }
    // The caret as a byte index into the text (at a character boundary).
    size_t caretPosition() const { return caret_; }
    void setCaretPosition(size_t byteIndex);
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;

    void Start() override;
    void OnDisable() override;
    void OnAfterDeserialize() override;
    static void Reflect(TypeBuilder<InputField>& t);

private:
    void Insert(std::string_view typed);
    void Backspace();
    void SetText(std::string value, bool notify);
    void Refresh();
    void ShowCaret(bool visible);

    std::string text_;
    std::string textAtStart_;  // Escape puts it back
    size_t caret_ = 0;
    bool focused_ = false;
    float blinkStart_ = 0.0f;
};

}  // namespace tb

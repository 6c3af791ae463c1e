/*
 * Edits UTF-8 text and shows it through a Text component. Changes from code, typing and Backspace
 * all go through SetText, which applies the limit, refreshes the display and then raises
 * onValueChanged if asked to. Editing runs from ActivateInputField to DeactivateInputField, driven
 * by selection; while focused, OnUpdateSelected reads the keys and blinks the caret. The caret is
 * a byte index that must lie at the start of a character or at the end of the text.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace tb {

void InputField::Reflect(TypeBuilder<InputField>& t) {
    t.Base<Selectable>();
    t.Field("textComponent", &InputField::textComponent).Field("placeholder", &InputField::placeholder);
    t.Field("text", &InputField::text_).Field("characterLimit", &InputField::characterLimit);
    t.Field("readOnly", &InputField::readOnly).Field("caretBlinkRate", &InputField::caretBlinkRate);
    t.Field("caretWidth", &InputField::caretWidth).Field("caretColor", &InputField::caretColor);
    t.Field("onValueChanged", &InputField::onValueChanged).Field("onEndEdit", &InputField::onEndEdit);
}

void InputField::OnAfterDeserialize() {
    Selectable::OnAfterDeserialize();
    // Loading fills text_ directly, not through SetText, so the caret is put at the end here.
    caret_ = text_.size();
}

void InputField::Start() { Refresh(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused_) DeactivateInputField();
}

void InputField::setText(std::string value) { SetText(std::move(value), true); }

void InputField::SetTextWithoutNotify(std::string value) { SetText(std::move(value), false); }

void InputField::SetText(std::string value, bool notify) {
    if (characterLimit > 0) {
        size_t i = 0, n = 0;
        while (i < value.size() && n < static_cast<size_t>(characterLimit)) {
            utf8::Next(value, i);
            ++n;
        }
        // The limit counts code points, and i stands at the start of the next one, so the cut does
        // not split a character.
        value.resize(i);
    }
    if (value == text_) return;
    text_ = std::move(value);
    caret_ = std::min(caret_, text_.size());
    Refresh();
    // Raised last, so handlers find the text, caret and display already in step.
    if (notify) onValueChanged.Invoke(text_);
}

// Steps back over UTF-8 continuation bytes: in "aé" index 2 falls inside the two-byte é and
// becomes 1.
void InputField::setCaretPosition(size_t byteIndex) {
    byteIndex = std::min(byteIndex, text_.size());
    // Never inside a character.
    while (byteIndex > 0 && byteIndex < text_.size() && (static_cast<uint8_t>(text_[byteIndex]) & 0xC0) == 0x80) --byteIndex;
    caret_ = byteIndex;
    blinkStart_ = Time::unscaledTime();
    Refresh();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    textAtStart_ = text_;
    blinkStart_ = Time::unscaledTime();
    Refresh();
}

void InputField::DeactivateInputField() {
    // Escape, Return and losing the selection can each lead here, even twice in a row; this test
    // lets onEndEdit fire once per edit.
    if (!focused_) return;
    focused_ = false;
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect() { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!focused_) return;
    Text* t = textComponent.get();
    Vector2 local;
    if (t && RectTransformUtility::ScreenPointToLocalPointInRectangle(t->rectTransform(), eventData.position, local))
        setCaretPosition(t->layout().IndexAt(local, text_.size()));
}

void InputField::OnUpdateSelected() {
    if (!focused_) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Restored before the edit ends, so onEndEdit gets the text the edit began with.
        SetText(textAtStart_, true);
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(nullptr);
        DeactivateInputField();
        return;
    }
    if (!readOnly) {
        if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
        if (!Input::inputString().empty()) Insert(Input::inputString());
    }
    if (Input::GetKeyDown(KeyCode::Left)) setCaretPosition(utf8::Previous(text_, caret_));
    if (Input::GetKeyDown(KeyCode::Right) && caret_ < text_.size()) {
        size_t i = caret_;
        utf8::Next(text_, i);
        setCaretPosition(i);
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(nullptr);
        DeactivateInputField();
        return;
    }
    // The caret is on for the first half of each blink period.
    const float period = caretBlinkRate > 0.0f ? 1.0f / caretBlinkRate : 0.0f;
    // At 2 blinks per second the period is 0.5 s and the caret shows for the first 0.25 s; a rate
    // of zero or less keeps it on.
    const float since = Time::unscaledTime() - blinkStart_;
    ShowCaret(period <= 0.0f || std::fmod(since, period) < period * 0.5f);
}

void InputField::Insert(std::string_view typed) {
    std::string value = text_;
    size_t caret = caret_;
    size_t count = utf8::Length(value);
    for (size_t i = 0; i < typed.size();) {
        const size_t at = i;
        const uint32_t cp = utf8::Next(typed, i);
        // One line: control characters (line breaks, tabs) are not text here.
        if (cp < 0x20 || cp == 0x7F) continue;
        // Stops here instead of leaving it to SetText, whose cut would drop characters from the
        // end of the existing text.
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        value.insert(caret, typed.substr(at, i - at));
        caret += i - at;
        ++count;
    }
    caret_ = caret;
    blinkStart_ = Time::unscaledTime();
    SetText(std::move(value), true);
    // SetText returns early when nothing changed, for instance after control characters alone, so
    // the caret is refreshed here too.
    Refresh();
}

void InputField::Backspace() {
    if (caret_ == 0) return;
    const size_t from = utf8::Previous(text_, caret_);
    std::string value = text_;
    value.erase(from, caret_ - from);
    caret_ = from;
    blinkStart_ = Time::unscaledTime();
    SetText(std::move(value), true);
    Refresh();
}

void InputField::ShowCaret(bool visible) {
    if (Text* t = textComponent.get()) t->SetCaret(visible && focused_, caret_, caretColor, caretWidth);
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get(); p && p->enabled() != text_.empty()) p->setEnabled(text_.empty());
    ShowCaret(focused_);
}

TB_REGISTER_COMPONENT(InputField);

}  // namespace tb

/*
 * Keeps one settings row's flag, index and colour in step with PlayerPrefs and with the widgets
 * that show them. The setters write to the store at once, and Init reads the values back under
 * keys built from `settingName`. Taps and edits are passed to AdminSettingsScreen::view, and do
 * nothing while there is no such screen.
 */
#include "game/ui/AdminButtonScript.h"

#include "game/ui/AdminSettingsScreen.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/PlayerPrefs.h"

namespace tb::game {

void AdminButtonScript::Reflect(TypeBuilder<AdminButtonScript>& t) {
    t.Field("overrideIcon", &AdminButtonScript::overrideIcon)
        .Field("field", &AdminButtonScript::field)
        .Field("fieldImage", &AdminButtonScript::fieldImage)
        .Field("settingName", &AdminButtonScript::settingName)
        .Field("label", &AdminButtonScript::label)
        .Field("textRect", &AdminButtonScript::textRect)
        .Field("maxX", &AdminButtonScript::maxX)
        .Field("minX", &AdminButtonScript::minX)
        .Field("color", &AdminButtonScript::color)
        .Field("value", &AdminButtonScript::value)
        .Field("caption", &AdminButtonScript::caption)
        .Method("ButtonTapped", &AdminButtonScript::ButtonTapped)
        .Method("ResetButtonTapped", &AdminButtonScript::ResetButtonTapped)
        .Method("NextButtonTapped", &AdminButtonScript::NextButtonTapped)
        .Method("PreviousButtonTapped", &AdminButtonScript::PreviousButtonTapped)
        .Method("FieldEdited", &AdminButtonScript::FieldEdited);
}

void AdminButtonScript::Awake() {
    if (!caption.empty() && label) label->text = caption;
}

void AdminButtonScript::Init() {
    // Goes through the setter so that the icon and the caption's inset match the loaded flag; this
    // also writes the value back.
    setChanged(PlayerPrefs::GetInt(Key("Changed"), 0) == 1);
    _index = PlayerPrefs::GetInt(Key("Index"), 0);
    if (isColorRow()) setColorString(PlayerPrefs::GetString(Key("Color"), ""));
}

void AdminButtonScript::setChanged(bool v) {
    _changed = v;
    PlayerPrefs::SetInt(Key("Changed"), v ? 1 : 0);
    if (overrideIcon) overrideIcon->SetActive(v);
    // The right offset is the negative of the inset: an inset of 80 gives an x of -80. The y
    // offset is kept.
    if (textRect) textRect->setOffsetMax({-(v ? minX : maxX), textRect->offsetMax().y});
}

void AdminButtonScript::setIndex(int v) {
    _index = v;
    PlayerPrefs::SetInt(Key("Index"), v);
}

void AdminButtonScript::setColorString(std::string v) {
    _colorString = std::move(v);
    PlayerPrefs::SetString(Key("Color"), _colorString);
    // Set without notification, so a colour set by code is not taken for an edit by the user.
    if (field) field->SetTextWithoutNotify(_colorString);
    color = GetColor();
}

Color AdminButtonScript::GetColor() {
    Color parsed;
    // On failure the swatch keeps its previous colour, while setColorString still puts the
    // returned zero colour into `color`.
    if (!TryParseHtmlColor(("#" + _colorString).c_str(), parsed)) return {0, 0, 0, 0};
    color = parsed;
    if (fieldImage) fieldImage->color = parsed;
    return parsed;
}

// The text is parsed and then written again from the colour, so "ff8800" is stored as "FF8800".
// Text that does not parse ends up stored as "000000", so check it before calling.
void AdminButtonScript::SetColor(const std::string& text) {
    setColorString(text);
    SetColor(GetColor());
}

void AdminButtonScript::SetColor(Color c) {
    color = c;
    if (fieldImage) fieldImage->color = c;
    char rgba[9];
    ToHtmlStringRGBA(c, rgba);
    // Keeps RRGGBB out of RRGGBBAA. setColorString parses these digits again, so `color` ends up
    // rounded to eight bits per channel.
    setColorString(std::string(rgba, 6));
}

void AdminButtonScript::ButtonTapped() {
    if (AdminSettingsScreen::view) AdminSettingsScreen::view->ButtonTapped(this);
}

void AdminButtonScript::ResetButtonTapped() {
    if (AdminSettingsScreen::view) AdminSettingsScreen::view->ResetButtonTapped(this);
}

void AdminButtonScript::NextButtonTapped() {
    if (AdminSettingsScreen::view) AdminSettingsScreen::view->NextButtonTapped(this);
}

void AdminButtonScript::PreviousButtonTapped() {
    if (AdminSettingsScreen::view) AdminSettingsScreen::view->PreviousButtonTapped(this);
}

void AdminButtonScript::FieldEdited() {
    // Passes the field, not the row; the screen finds the row again through the field's parent.
    if (AdminSettingsScreen::view && field) AdminSettingsScreen::view->InputFieldChanged(field.get());
}

TB_REGISTER_COMPONENT(AdminButtonScript);

}  // namespace tb::game

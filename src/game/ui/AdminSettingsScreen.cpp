/*
 * Runs a screen of override rows that change the game's look. A tap or an edit changes a row's
 * flag, index or colour and then calls UpdateButtons, which works out the whole screen again from
 * the flags, the current theme, ColorManager and OptimizeFPS. The index setters do more than show
 * a value: they store it, and those for the hand and the quality also pass it to the objects that
 * use it. The rows must be loaded from the store before their flags mean anything, which LoadRows
 * does once.
 */
#include "game/ui/AdminSettingsScreen.h"

#include <string>

#include "game/look/ColorManager.h"
#include "game/look/KelThemePack.h"
#include "game/look/OptimizeFPS.h"
#include "game/look/Skin.h"
#include "game/ui/TutorialHandScript.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/ui/Sprite.h"

namespace tb::game {
namespace {

// The number of indexes the hand row cycles through, so it stays within 0 to 2.
constexpr int kHandModes = 3;
constexpr int kQualities = 3;
// Colours this close count as the same (sum of the squared component differences).
constexpr float kSameColour = 9.9999994e-11f;

template <class E>
std::string NameOf(int v) {
    return std::string(EnumNames<E>::Name(static_cast<E>(v)));
}

// Opacity counts as a fourth component, so two colours that differ only in opacity are not the
// same.
float SquaredDistance(Color a, Color b) {
    const Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}

// Quietly: a theme without a cold or warm variant falls back to its plain picture.
Sprite* SpriteIfPresent(const std::string& path) {
    if (Resources::Locate(path, {".png"}).empty()) return nullptr;
    return Resources::Load<Sprite>(path);
}

// A row missing from the scene, or one without a label, is skipped, so callers need not check.
void SetLabel(AdminButtonScript* row, const std::string& text) {
    if (row && row->label) row->label->text = text;
}

}  // namespace

void AdminSettingsScreen::Reflect(TypeBuilder<AdminSettingsScreen>& t) {
    t.Base<ViewScript>()
        .Field("sandImage", &AdminSettingsScreen::sandImage)
        .Field("camTiltOn", &AdminSettingsScreen::camTiltOn)
        .Field("themeButton", &AdminSettingsScreen::themeButton)
        .Field("coldButton", &AdminSettingsScreen::coldButton)
        .Field("sandColorButton", &AdminSettingsScreen::sandColorButton)
        .Field("topColorButton", &AdminSettingsScreen::topColorButton)
        .Field("bottomColorButton", &AdminSettingsScreen::bottomColorButton)
        .Field("frameColorButton", &AdminSettingsScreen::frameColorButton)
        .Field("playerColorButton", &AdminSettingsScreen::playerColorButton)
        .Field("enemyColorButton", &AdminSettingsScreen::enemyColorButton)
        .Field("skinButton", &AdminSettingsScreen::skinButton)
        .Field("UIButton", &AdminSettingsScreen::UIButton)
        .Field("tutorialButton", &AdminSettingsScreen::tutorialButton)
        .Field("qualityButton", &AdminSettingsScreen::qualityButton)
        .Method("ResetAllButtonTapped", &AdminSettingsScreen::ResetAllButtonTapped)
        .Method("NextThemeButtonTapped", &AdminSettingsScreen::NextThemeButtonTapped)
        .Method("PreviousThemeButtonTapped", &AdminSettingsScreen::PreviousThemeButtonTapped)
        .Method("NextSkinButtonTapped", &AdminSettingsScreen::NextSkinButtonTapped)
        .Method("PreviousSkinButtonTapped", &AdminSettingsScreen::PreviousSkinButtonTapped)
        .Method("NextTutorialButtonTapped", &AdminSettingsScreen::NextTutorialButtonTapped)
        .Method("PreviousTutorialButtonTapped", &AdminSettingsScreen::PreviousTutorialButtonTapped)
        .Method("NextQualityButtonTapped", &AdminSettingsScreen::NextQualityButtonTapped)
        .Method("PreviousQualityButtonTapped", &AdminSettingsScreen::PreviousQualityButtonTapped)
        .Method("ShowFpsButtonTapped", &AdminSettingsScreen::ShowFpsButtonTapped);
}

// Loading and the reset of all rows both go through this list; a row left out of it would be
// neither loaded nor reset.
std::array<AdminButtonScript*, 12> AdminSettingsScreen::Rows() const {
    return {themeButton.get(),      coldButton.get(),        sandColorButton.get(),   topColorButton.get(),
            bottomColorButton.get(), frameColorButton.get(), playerColorButton.get(), enemyColorButton.get(),
            skinButton.get(),        UIButton.get(),          tutorialButton.get(),    qualityButton.get()};
}

void AdminSettingsScreen::Start() { LoadRows(); }

void AdminSettingsScreen::LoadRows() {
    if (rowsLoaded_) return;
    // Set before the work starts, so a call that arrives while the rows are loading returns at
    // once.
    rowsLoaded_ = true;
    InitButtons();
}

void AdminSettingsScreen::Show() {
    // Refreshed before the base class shows the screen, since the game's own values may have
    // changed since the last update.
    UpdateButtons();
    ViewScript::Show();
}

void AdminSettingsScreen::InitButtons() {
    // Every row is loaded before the first update, because rows depend on one another: the sand
    // picture, for example, needs the flags of both the theme row and the cold row.
    for (AdminButtonScript* row : Rows())
        if (row) row->Init();
    UpdateButtons();
}

void AdminSettingsScreen::UpdateButtons() {
    // Must come first, since the colours and the cold label below are read from the theme selected
    // here. With the flag off, index 0 also replaces the stored one: switching an override of
    // theme 3 off and on again gives theme 0, not 3.
    setThemeIndex(themeButton && themeButton->changed() ? themeButton->index() : 0);
    const KelTheme* theme = Theme(themeIndex());
    auto show = [](AdminButtonScript* row, Color fallback) {
        // SetColor also stores the colour, so a row without an override keeps a copy of the game's
        // colour. Switching its override on later therefore starts from the colour on show.
        if (row) row->SetColor(row->changed() ? row->color : fallback);
    };
    if (theme) {
        show(sandColorButton.get(), theme->sandColor);
        show(topColorButton.get(), theme->backgroundColor1);
        show(bottomColorButton.get(), theme->backgroundColor2);
        show(frameColorButton.get(), theme->frameColor);
    }
    if (ColorManager::instance.present()) {
        const ColorManager* colours = ColorManager::instance.get();
        show(playerColorButton.get(), colours->playerColor);
        show(enemyColorButton.get(), colours->enemyColor);
    }
    // Uses the theme's own setting turned round by the row's flag, so the label names the result
    // and not whether the override is on.
    if (theme) SetLabel(coldButton.get(), ThemeIsCold(*theme) ? "COLD" : "WARM");
    setSkinIndex(skinButton && skinButton->changed() ? skinButton->index() : 0);
    SetLabel(UIButton.get(), UIButton && UIButton->changed() ? "UI HIDDEN" : "UI VISIBLE");
    setTutIndex(tutorialButton && tutorialButton->changed() ? tutorialButton->index() : 0);
    const OptimizeFPS* governor = OptimizeFPS::instance.present() ? OptimizeFPS::instance.get() : nullptr;
    // Without a governor the quality row falls back to index 0.
    const int governed = governor ? static_cast<int>(governor->quality) : 0;
    setQualityIndex(qualityButton && qualityButton->changed() ? qualityButton->index() : governed);
}

void AdminSettingsScreen::setThemeIndex(int v) {
    if (!themeButton) return;
    // Stored before the lookup, so an index outside the pack stays in the row while the label and
    // the picture keep showing the previous theme.
    themeButton->setIndex(v);
    const KelTheme* theme = Theme(v);
    if (!theme) {
        Debug::LogWarning("AdminSettingsScreen: no theme " + std::to_string(v) + " in a pack of " +
                          std::to_string(ThemeCount()) + "; check the theme pack \"ThemePack\"");
        return;
    }
    SetLabel(themeButton.get(), "THEME: " + theme->title);
    ShowSand(*theme);
}

void AdminSettingsScreen::ShowSand(const KelTheme& theme) {
    if (!sandImage || theme.path.empty()) return;
    // A path ending in "sand" is tried as "sand_cold" or "sand_warm" first, then as it stands.
    Sprite* sand = SpriteIfPresent(theme.path + (ThemeIsCold(theme) ? "_cold" : "_warm"));
    sandImage->sprite = sand ? sand : Resources::Load<Sprite>(theme.path);
}

bool AdminSettingsScreen::ThemeIsCold(const KelTheme& theme) const {
    // The flag inverts the theme's setting: a cold theme with the override on gives true != true,
    // which is warm. Without the row the theme's own setting holds.
    return theme.isCold != (coldButton && coldButton->changed());
}

void AdminSettingsScreen::setSkinIndex(int v) {
    if (!skinButton) return;
    skinButton->setIndex(v);
    SetLabel(skinButton.get(), NameOf<Skin>(v));
    // Shows ColorManager's player colour at once, so a direct call need not wait for
    // UpdateButtons. A player colour that is overridden is left alone.
    if (playerColorButton && !playerColorButton->changed() && ColorManager::instance.present())
        playerColorButton->SetColor(ColorManager::instance->playerColor);
}

void AdminSettingsScreen::setTutIndex(int v) {
    if (!tutorialButton) return;
    tutorialButton->setIndex(v);
    TutorialHandScript* hand = TutorialHandScript::instance.present() ? TutorialHandScript::instance.get() : nullptr;
    if (hand) {
        hand->state = static_cast<TutHandState>(v);
        // Mode 0 must also hide a hand that is already on show; the other modes only set the
        // state.
        if (v == 0) hand->Hide();
    }
    // The label reads the state back from the hand and uses the requested index only when there is
    // no hand.
    SetLabel(tutorialButton.get(), "Hand:" + NameOf<TutHandState>(hand ? static_cast<int>(hand->state) : v));
}

void AdminSettingsScreen::setQualityIndex(int v) {
    if (!qualityButton) return;
    qualityButton->setIndex(v);
    SetLabel(qualityButton.get(), "QUALITY: " + NameOf<Quality>(v));
    // Called with the override off as well; UpdateButtons then passes the governor's own quality
    // back to it.
    if (OptimizeFPS::instance.present()) OptimizeFPS::instance->UpdateForQuality(static_cast<Quality>(v));
}

void AdminSettingsScreen::ButtonTapped(AdminButtonScript* row) {
    if (!row) return;
    // Switching on keeps a colour row's current colour. The index rows start from the index last
    // shown, which is 0 for theme, skin and hand.
    row->setChanged(!row->changed());
    UpdateButtons();
}

void AdminSettingsScreen::ResetButtonTapped(AdminButtonScript* row) {
    if (!row) return;
    // Unlike a tap this is no toggle: resetting a row whose override is already off leaves it off.
    row->setChanged(false);
    UpdateButtons();
}

void AdminSettingsScreen::ResetAllButtonTapped() {
    // The flags are all cleared before the single update, so no row is worked out from a
    // half-reset screen.
    for (AdminButtonScript* row : Rows())
        if (row) row->setChanged(false);
    UpdateButtons();
}

// Covers just the colours that come from the theme. The player and enemy colours come from
// ColorManager, so their overrides survive a change of theme.
void AdminSettingsScreen::ClearThemeColourOverrides() {
    for (AdminButtonScript* row : {sandColorButton.get(), topColorButton.get(), bottomColorButton.get(),
                                   frameColorButton.get()})
        if (row) row->setChanged(false);
}

void AdminSettingsScreen::Cycle(AdminButtonScript* row, int next, void (AdminSettingsScreen::*apply)(int),
                                bool newTheme) {
    if (!row) return;
    // The flag must be on before UpdateButtons runs; otherwise that call would put the index back
    // to its fallback and the step would be lost.
    row->setChanged(true);
    (this->*apply)(next);
    // Done before the update, so the four colour rows take the new theme's colours instead of
    // keeping overrides chosen for the old one.
    if (newTheme) ClearThemeColourOverrides();
    UpdateButtons();
}

void AdminSettingsScreen::NextThemeButtonTapped() {
    // With five themes, index 4 steps to 5 % 5 = 0. With no theme pack the count is 0 and Wrap
    // returns the value unchanged, so setThemeIndex finds no theme and logs a warning.
    if (themeButton) Cycle(themeButton.get(), Wrap(themeButton->index() + 1, ThemeCount()), &AdminSettingsScreen::setThemeIndex, true);
}

void AdminSettingsScreen::PreviousThemeButtonTapped() {
    // Wrap copes with the negative value: from index 0 in a pack of five, -1 becomes (-1 + 5) % 5
    // = 4.
    if (themeButton) Cycle(themeButton.get(), Wrap(themeButton->index() - 1, ThemeCount()), &AdminSettingsScreen::setThemeIndex, true);
}

void AdminSettingsScreen::NextSkinButtonTapped() {
    // The count is taken from the enum's name table, so the cycle follows the number of names
    // listed there.
    const int n = static_cast<int>(EnumNames<Skin>::names.size());
    if (skinButton) Cycle(skinButton.get(), Wrap(skinButton->index() + 1, n), &AdminSettingsScreen::setSkinIndex);
}

void AdminSettingsScreen::PreviousSkinButtonTapped() {
    const int n = static_cast<int>(EnumNames<Skin>::names.size());
    if (skinButton) Cycle(skinButton.get(), Wrap(skinButton->index() - 1, n), &AdminSettingsScreen::setSkinIndex);
}

void AdminSettingsScreen::NextTutorialButtonTapped() {
    if (tutorialButton)
        Cycle(tutorialButton.get(), Wrap(tutorialButton->index() + 1, kHandModes), &AdminSettingsScreen::setTutIndex);
}

void AdminSettingsScreen::PreviousTutorialButtonTapped() {
    if (tutorialButton)
        Cycle(tutorialButton.get(), Wrap(tutorialButton->index() - 1, kHandModes), &AdminSettingsScreen::setTutIndex);
}

// Next steps down in quality (High, Low, Medium, High), previous up (High, Medium, Low).
void AdminSettingsScreen::NextQualityButtonTapped() {
    // Adding 2 modulo 3 is the same as stepping back by one: index 0 goes to 2, then 4 % 3 = 1,
    // then 3 % 3 = 0.
    if (qualityButton)
        Cycle(qualityButton.get(), Wrap(qualityButton->index() + 2, kQualities), &AdminSettingsScreen::setQualityIndex);
}

void AdminSettingsScreen::PreviousQualityButtonTapped() {
    // The opposite direction: 0, 1, 2 and then 3 % 3 = 0.
    if (qualityButton)
        Cycle(qualityButton.get(), Wrap(qualityButton->index() + 1, kQualities), &AdminSettingsScreen::setQualityIndex);
}

void AdminSettingsScreen::NextButtonTapped(AdminButtonScript* row) {
    // Rows other than these four have nothing to cycle, so their arrows do nothing. A null row can
    // match a missing button, but the operation called then checks for null itself.
    if (row == themeButton.get()) NextThemeButtonTapped();
    else if (row == skinButton.get()) NextSkinButtonTapped();
    else if (row == tutorialButton.get()) NextTutorialButtonTapped();
    else if (row == qualityButton.get()) NextQualityButtonTapped();
}

void AdminSettingsScreen::PreviousButtonTapped(AdminButtonScript* row) {
    if (row == themeButton.get()) PreviousThemeButtonTapped();
    else if (row == skinButton.get()) PreviousSkinButtonTapped();
    else if (row == tutorialButton.get()) PreviousTutorialButtonTapped();
    else if (row == qualityButton.get()) PreviousQualityButtonTapped();
}

void AdminSettingsScreen::InputFieldChanged(InputField* field) {
    // The row must sit on the field's direct parent; with an object in between, no row is found
    // and the edit is ignored.
    Transform* parent = field ? field->transform()->parent() : nullptr;
    AdminButtonScript* row = parent ? parent->gameObject()->GetComponent<AdminButtonScript>() : nullptr;
    if (!row) return;
    // Text that is no colour would turn the row transparent black; the colour stays.
    Color typed;
    // `typed` only serves to test the text; SetColor parses it again for the row.
    if (!TryParseHtmlColor(("#" + field->text()).c_str(), typed)) {
        Debug::LogWarning("AdminSettingsScreen: \"" + field->text() + "\" in " + row->settingName +
                          " is no colour; type six hexadecimal digits RRGGBB");
        // Puts back the last stored digits without notification, so the correction does not start
        // another edit.
        field->SetTextWithoutNotify(row->colorString());
        return;
    }
    // Has to be read before SetColor, which overwrites it.
    const Color old = row->color;
    row->SetColor(field->text());
    // Ending an edit without changing the colour must not switch the override on. The smallest
    // change that six digits can express, one step in one channel, gives (1/255)² or about
    // 0.000015, far above the limit.
    if (!row->changed() && SquaredDistance(row->color, old) >= kSameColour) row->setChanged(true);
    // With the flag now on, the update keeps the typed colour; with it off, the row returns to the
    // game's own colour.
    UpdateButtons();
}

void AdminSettingsScreen::ShowFpsButtonTapped() {
    if (OptimizeFPS::instance) OptimizeFPS::instance->ToggleShowFPS();
}

// Without the screen in the scene nothing is overridden.
bool AdminSettingsScreen::UI_is_turned_off() {
    // Only the row's flag counts here; its index and colour play no part.
    return view.present() && view->UIButton && view->UIButton->changed();
}

// A missing ColorManager and a missing pack both count as zero themes, which Theme answers with
// null.
int AdminSettingsScreen::ThemeCount() {
    if (!ColorManager::instance.present()) return 0;
    const ColorManager* colours = ColorManager::instance.get();
    return colours->themePack ? static_cast<int>(colours->themePack->themeList.size()) : 0;
}

const KelTheme* AdminSettingsScreen::Theme(int index) {
    // This check also guards the line below: an index can pass only when ThemeCount is above 0,
    // which means that both the manager and its pack exist.
    if (index < 0 || index >= ThemeCount()) return nullptr;
    // Points into the pack's own list, so fetch it again after that list changes instead of
    // keeping it.
    return &ColorManager::instance->themePack->themeList[static_cast<size_t>(index)];
}

TB_REGISTER_COMPONENT(AdminSettingsScreen);

}  // namespace tb::game

#pragma once
#include <array>

#include "game/ui/AdminButtonScript.h"
#include "game/ui/RegisteredView.h"
#include "platform/ui/Image.h"

namespace tb::game {

struct KelTheme;

// The administrator's screen, opened from the settings in development builds: the look
// of the game overridden at run time. Each row (an AdminButtonScript) holds an override
// flag, an index and a colour; with the flag off a row shows what the game would use
// without it (the theme's colour, the governor's quality, index 0). The theme, colour
// and skin overrides change only what this screen shows; the hidden interface (HideUI),
// the hand's mode (the tutorial hand) and the quality (the governor) take effect where
// they are read.
class AdminSettingsScreen : public RegisteredView<AdminSettingsScreen> {
public:
    // The theme's sand picture.
    Ref<Image> sandImage;
    bool camTiltOn = false;
    Ref<AdminButtonScript> themeButton, coldButton, sandColorButton, topColorButton, bottomColorButton,
        frameColorButton, playerColorButton, enemyColorButton, skinButton, UIButton, tutorialButton, qualityButton;

    int themeIndex() const { return themeButton ? themeButton->index() : 0; }
    void setThemeIndex(int v);
    int skinIndex() const { return skinButton ? skinButton->index() : 0; }
    void setSkinIndex(int v);
    int tutIndex() const { return tutorialButton ? tutorialButton->index() : 0; }
    void setTutIndex(int v);
    int qualityIndex() const { return qualityButton ? qualityButton->index() : 0; }
    void setQualityIndex(int v);

    void Start() override;
    void Show() override;

    // The rows' stored values, loaded once: at this screen's start, or earlier when the
    // frame-rate governor starts first and needs the quality override.
    void LoadRows();
    void InitButtons();
    // Shows every row as the overrides and the game's own values say, in this order:
    // theme, theme colours, player and enemy colours, cold/warm, skin, interface, hand,
    // quality.
    void UpdateButtons();

    void ButtonTapped(AdminButtonScript* row);
    void ResetButtonTapped(AdminButtonScript* row);
    void ResetAllButtonTapped();
    void NextThemeButtonTapped();
    void PreviousThemeButtonTapped();
    void NextSkinButtonTapped();
    void PreviousSkinButtonTapped();
    void NextTutorialButtonTapped();
    void PreviousTutorialButtonTapped();
    void NextQualityButtonTapped();
    void PreviousQualityButtonTapped();
    // A row's arrows: the cycling operation of that row.
    void NextButtonTapped(AdminButtonScript* row);
    void PreviousButtonTapped(AdminButtonScript* row);
    // The frame-rate readout on or off (the governor's F key).
    void ShowFpsButtonTapped();
    // The text of a colour row's field was edited (the edit ended).
    void InputFieldChanged(InputField* field);

    static bool UI_is_turned_off();

    static void Reflect(TypeBuilder<AdminSettingsScreen>& t);

private:
    // The twelve rows in their declared order; null where the scene left one out.
    std::array<AdminButtonScript*, 12> Rows() const;
    static int ThemeCount();
    static const KelTheme* Theme(int index);
    bool ThemeIsCold(const KelTheme& theme) const;
    void ShowSand(const KelTheme& theme);
    void ClearThemeColourOverrides();
    // The row's override on, the new index through its setter (a new theme also drops the
    // four theme-colour overrides), then every row again.
    void Cycle(AdminButtonScript* row, int next, void (AdminSettingsScreen::*apply)(int), bool newTheme = false);
    static int Wrap(int value, int count) { return count > 0 ? ((value % count) + count) % count : value; }

    bool rowsLoaded_ = false;
};

}  // namespace tb::game

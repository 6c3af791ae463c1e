// The administrator's screen in the real game scene with the real store: its rows'
// overrides, colours typed into their fields, the cycling rows, reset and reset-all,
// the theme's sand picture and a relaunch that keeps every override.
#include <gtest/gtest.h>

#include "game/look/ColorManager.h"
#include "game/look/KelThemePack.h"
#include "game/look/OptimizeFPS.h"
#include "game/ui/AdminSettingsScreen.h"
#include "game/ui/TutorialHandScript.h"
#include "platform/core/Application.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Resources.h"
#include "platform/render/GraphicsClass.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "ScreensFixture.h"

namespace tb::game {
namespace {

constexpr const char* kRows = "Canvas/AdminSettingsScreen/Content/SafeArea/Panel/Rows/";

// Tests drive the screen mostly through its handlers rather than by taps, and read results from
// the rows, the stored preferences and the objects that the settings steer.
class AdminScreen : public ScreensFixture {
protected:
    // The graphics class and the debug flag are set before the relaunch, so that the game under
    // test starts with both already in force.
    void SetUp() override {
        ScreensFixture::SetUp();
        GraphicsClass::Force(GpuClass::Hardware);
        Application::SetDebugBuild(true);
        Relaunch();
    }
    void TearDown() override {
        ScreensFixture::TearDown();
        // An empty value lifts the forced graphics class, which would otherwise carry over to
        // later tests in the same process, as the debug flag would.
        GraphicsClass::Force(std::nullopt);
        Application::SetDebugBuild(debugBuild_);
    }
    // Goes through the static on each call, so a test can keep using it after Relaunch without
    // holding on to the earlier screen.
    AdminSettingsScreen& admin() { return *AdminSettingsScreen::view; }
    // Types `text` into a colour row's field and ends the edit, as a player would.
    void TypeInto(AdminButtonScript& row, const std::string& text) {
        // Setting the text does not end an edit, so the event is raised by hand with the same
        // text. No focus or key input is needed for that.
        row.field->setText(text);
        row.field->onEndEdit.Invoke(text);
    }
    static bool IconShown(const AdminButtonScript& row) { return row.overrideIcon->activeSelf(); }
    // Tests compare this pointer with the sprite on show, which relies on one path giving the same
    // object each time it is loaded.
    static Sprite* Sand(const std::string& path) { return Resources::Load<Sprite>(path); }
    int themes() const { return static_cast<int>(ColorManager::instance->themePack->themeList.size()); }

private:
    // Read when the fixture is constructed, which is before SetUp changes the flag.
    bool debugBuild_ = Application::isDebugBuild();
};

// Closing goes back one level: the settings screen beneath is still active once the
// administrator's screen has gone.
TEST_F(AdminScreen, TheSettingsAdministratorButtonOpensTheScreen) {
    TapOn("Canvas/MainScreen/Content/SafeArea/SettingsButton");
    TapOn("Canvas/SettingsScreen/Content/SafeArea/Panel/AdminButton");
    EXPECT_TRUE(admin().active);
    EXPECT_TRUE(Shown(std::string(kRows) + "QualityRow"));
    TapOn("Canvas/AdminSettingsScreen/Content/SafeArea/Panel/CloseButton");
    EXPECT_FALSE(admin().active);
    EXPECT_TRUE(SettingsScreen::view->active);
}

TEST_F(AdminScreen, TheSameColourTypedInLowerCaseLeavesTheOverrideOffAndIsStoredUpperCase) {
    ColorManager::instance->enemyColor = Color(1, 0, 0, 1);
    // The row takes its colour from the manager when the buttons are updated, so the red set above
    // has to be pulled in before the edit can be compared with it.
    admin().UpdateButtons();
    AdminButtonScript& enemy = *admin().enemyColorButton;
    ASSERT_EQ(enemy.color, Color(1, 0, 0, 1));
    // The comparison is between colours, not strings: ff0000 parses to the row's own red, so no
    // override starts, yet the text is still normalised and stored.
    TypeInto(enemy, "ff0000");
    EXPECT_FALSE(enemy.changed());
    EXPECT_FALSE(IconShown(enemy));
    EXPECT_EQ(PlayerPrefs::GetString("enemyColorColor"), "FF0000");
    EXPECT_EQ(enemy.field->text(), "FF0000");
}

TEST_F(AdminScreen, ADifferentColourSwitchesTheOverrideOnShowsTheIconAndNarrowsTheCaption) {
    AdminButtonScript& sand = *admin().sandColorButton;
    // Measured before the edit, because switching the override on moves the caption's right edge
    // from maxX to minX to make room for the icon.
    const float offRight = sand.textRect->offsetMax().x;
    TypeInto(sand, "12ab34");
    EXPECT_TRUE(sand.changed());
    EXPECT_TRUE(IconShown(sand));
    // A colour row stores two entries under one stem: a flag ending in Changed and the hex digits
    // ending in Color.
    EXPECT_EQ(PlayerPrefs::GetInt("sandColorChanged"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("sandColorColor"), "12AB34");
    EXPECT_EQ(sand.fieldImage->color, Color::FromBytes(0x12, 0xAB, 0x34));
    EXPECT_FLOAT_EQ(offRight, -sand.maxX);
    EXPECT_FLOAT_EQ(sand.textRect->offsetMax().x, -sand.minX);
}

// Rejected input leaves no trace in the row: the field is rewritten with the old digits, the
// override stays off and a warning is logged.
TEST_F(AdminScreen, TextThatIsNoColourKeepsTheRowsColour) {
    AdminButtonScript& frame = *admin().frameColorButton;
    const std::string before = frame.colorString();
    TypeInto(frame, "zz12");
    EXPECT_FALSE(frame.changed());
    EXPECT_EQ(frame.colorString(), before);
    EXPECT_EQ(frame.field->text(), before);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is no colour"));
}

// F is both a hex digit and the key for the frame-rate readout. The same key press is sent twice,
// first with the field focused and then with nothing selected, and just the second may change the
// stored setting.
TEST_F(AdminScreen, AnFTypedIntoAColourFieldIsADigitNotTheReadoutKey) {
    admin().Show();
    engine->Frame();
    EventSystem::current()->SetSelectedGameObject(admin().sandColorButton->field->gameObject());
    ASSERT_TRUE(admin().sandColorButton->field->isFocused());
    // The key is scheduled for the coming frame, and two frames are run so that it has been
    // handled before the preference is read.
    engine->scriptedInput().KeyAt(Time::frameCount() + 1, KeyCode::F);
    engine->RunFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("show_fps_2021", 0), 0);
    EventSystem::current()->SetSelectedGameObject(nullptr);
    engine->RunFrames(2);
    engine->scriptedInput().KeyAt(Time::frameCount() + 1, KeyCode::F);
    engine->RunFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("show_fps_2021", 0), 1);
}

TEST_F(AdminScreen, NextThemeOnTheLastWrapsAndClearsTheFourColourOverrides) {
    // Starting from theme 0, one tap fewer than there are themes reaches the last one; with five
    // themes that is four taps, ending on index 4.
    for (int i = 1; i < themes(); ++i) admin().NextThemeButtonTapped();
    ASSERT_EQ(admin().themeIndex(), themes() - 1);
    // These are the four colours that a theme supplies. The player and enemy colours are
    // overridden separately and are not part of this check.
    AdminButtonScript* colours[] = {admin().sandColorButton.get(), admin().topColorButton.get(),
                                    admin().bottomColorButton.get(), admin().frameColorButton.get()};
    for (AdminButtonScript* row : colours) TypeInto(*row, "010203");
    for (AdminButtonScript* row : colours) ASSERT_TRUE(row->changed());
    admin().NextThemeButtonTapped();
    EXPECT_EQ(admin().themeIndex(), 0);
    const KelTheme& first = ColorManager::instance->themePack->themeList[0];
    EXPECT_EQ(admin().themeButton->label->text, "THEME: " + first.title);
    for (AdminButtonScript* row : colours) EXPECT_FALSE(row->changed());
    // With the overrides cleared, the rows must show the new theme's own colours and not the typed
    // 010203.
    EXPECT_EQ(admin().sandColorButton->color, first.sandColor);
    EXPECT_EQ(admin().topColorButton->color, first.backgroundColor1);
    EXPECT_EQ(admin().bottomColorButton->color, first.backgroundColor2);
    EXPECT_EQ(admin().frameColorButton->color, first.frameColor);
}

// The cycle runs High, Low, Medium. Stepping back from Medium lands on Low, which still counts as
// an override.
TEST_F(AdminScreen, TheQualityRowStepsHighLowMediumAndDrivesTheGovernor) {
    ASSERT_EQ(OptimizeFPS::instance->quality, Quality::High);
    admin().NextQualityButtonTapped();
    EXPECT_EQ(OptimizeFPS::instance->quality, Quality::Low);
    EXPECT_EQ(admin().qualityButton->label->text, "QUALITY: Low");
    admin().NextQualityButtonTapped();
    EXPECT_EQ(OptimizeFPS::instance->quality, Quality::Medium);
    admin().PreviousQualityButtonTapped();
    EXPECT_EQ(OptimizeFPS::instance->quality, Quality::Low);
    EXPECT_TRUE(admin().qualityButton->changed());
}

TEST_F(AdminScreen, TheHandRowSetsTheHandsModeAndTheInterfaceRowItsLabel) {
    admin().NextTutorialButtonTapped();
    EXPECT_EQ(TutorialHandScript::instance->state, TutHandState::Pressed);
    EXPECT_EQ(admin().tutorialButton->label->text, "Hand:Pressed");
    // One step back undoes the step to Pressed, and the second goes past the starting mode and
    // wraps round to Always.
    admin().PreviousTutorialButtonTapped();
    admin().PreviousTutorialButtonTapped();
    EXPECT_EQ(admin().tutorialButton->label->text, "Hand:Always");
    EXPECT_EQ(admin().UIButton->label->text, "UI VISIBLE");
    admin().ButtonTapped(admin().UIButton.get());
    EXPECT_EQ(admin().UIButton->label->text, "UI HIDDEN");
    EXPECT_TRUE(AdminSettingsScreen::UI_is_turned_off());
    admin().NextSkinButtonTapped();
    EXPECT_EQ(admin().skinButton->label->text, "Robin");
}

// Overrides of several kinds are switched on first. The loop then covers all twelve rows,
// including those left untouched, so a reset that merely flipped each switch would turn some of
// them on and fail.
TEST_F(AdminScreen, ResetAllTurnsEveryOverrideOffHidesTheHandAndShowsTheGovernorsQuality) {
    admin().NextTutorialButtonTapped();
    admin().NextTutorialButtonTapped();
    TutorialHandScript::instance->Show();
    admin().NextQualityButtonTapped();
    admin().NextThemeButtonTapped();
    admin().ButtonTapped(admin().coldButton.get());
    admin().ButtonTapped(admin().UIButton.get());
    TypeInto(*admin().playerColorButton, "445566");
    // Medium is neither the Low just chosen nor the High at the start, so the label can read
    // Medium after the reset only if it is taken from the governor.
    OptimizeFPS::instance->quality = Quality::Medium;  // what the governor would be at
    admin().ResetAllButtonTapped();
    for (AdminButtonScript* row : {admin().themeButton.get(), admin().coldButton.get(), admin().sandColorButton.get(),
                                   admin().topColorButton.get(), admin().bottomColorButton.get(),
                                   admin().frameColorButton.get(), admin().playerColorButton.get(),
                                   admin().enemyColorButton.get(), admin().skinButton.get(), admin().UIButton.get(),
                                   admin().tutorialButton.get(), admin().qualityButton.get()}) {
        EXPECT_FALSE(row->changed()) << row->settingName;
        EXPECT_FALSE(IconShown(*row)) << row->settingName;
    }
    EXPECT_EQ(TutorialHandScript::instance->state, TutHandState::Off);
    EXPECT_FALSE(TutorialHandScript::instance->shown());
    EXPECT_EQ(admin().qualityButton->label->text, "QUALITY: Medium");
    EXPECT_EQ(admin().playerColorButton->color, ColorManager::instance->playerColor);
}

// The picture depends on the theme's own temperature and the switch together. The switch inverts
// the theme, so its caption and the suffix of the sprite name change with each theme.
TEST_F(AdminScreen, TheSandPictureTakesTheColdOrWarmVariantAndFallsBackToThePlainOne) {
    EXPECT_EQ(admin().sandImage->sprite, Sand("Sprites/sand_meadow_warm"));
    // Unlike the colour overrides, this one survives a change of theme. It stays on for the rest
    // of the test, which is why Frosty Peaks comes out warm.
    admin().ButtonTapped(admin().coldButton.get());
    EXPECT_EQ(admin().coldButton->label->text, "COLD");
    EXPECT_EQ(admin().sandImage->sprite, Sand("Sprites/sand_meadow_cold"));
    // Frosty Peaks is cold of itself: the switch makes it warm.
    admin().NextThemeButtonTapped();
    admin().NextThemeButtonTapped();
    EXPECT_EQ(admin().coldButton->label->text, "WARM");
    EXPECT_EQ(admin().sandImage->sprite, Sand("Sprites/sand_frosty_warm"));
    // Mint Garden has no variants.
    admin().NextThemeButtonTapped();
    admin().NextThemeButtonTapped();
    EXPECT_EQ(admin().themeButton->label->text, "THEME: Mint Garden");
    EXPECT_EQ(admin().sandImage->sprite, Sand("Sprites/sand_mint"));
    // Falling back to the plain picture is an expected case, so looking for the absent variant
    // must not log an error.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "sand_mint_cold"));
}

TEST_F(AdminScreen, ARelaunchKeepsEveryOverride) {
    // The theme step comes before the colour is typed, because changing the theme clears the four
    // colour overrides and would wipe ABCDEF.
    admin().NextThemeButtonTapped();
    admin().ButtonTapped(admin().coldButton.get());
    TypeInto(*admin().topColorButton, "ABCDEF");
    admin().NextSkinButtonTapped();
    admin().ButtonTapped(admin().UIButton.get());
    admin().NextTutorialButtonTapped();
    // From High, a step back wraps round to Medium, the value expected after the relaunch.
    admin().PreviousQualityButtonTapped();
    Relaunch();
    EXPECT_EQ(admin().themeIndex(), 1);
    EXPECT_TRUE(admin().coldButton->changed());
    EXPECT_TRUE(admin().topColorButton->changed());
    EXPECT_EQ(admin().topColorButton->colorString(), "ABCDEF");
    EXPECT_EQ(admin().skinButton->label->text, "Robin");
    EXPECT_TRUE(AdminSettingsScreen::UI_is_turned_off());
    EXPECT_EQ(GameObject::Find("Canvas")->GetComponent<CanvasGroup>()->alpha, 0.0f) << "the interface starts hidden";
    EXPECT_EQ(TutorialHandScript::instance->state, TutHandState::Pressed);
    EXPECT_EQ(OptimizeFPS::instance->quality, Quality::Medium);
    EXPECT_EQ(admin().qualityButton->label->text, "QUALITY: Medium");
}

}  // namespace
}  // namespace tb::game

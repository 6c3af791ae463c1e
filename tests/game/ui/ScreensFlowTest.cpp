/*
 * Plays through the game's screens by scripted touches and checks which screen is active, which
 * state the game manager is in and which parts are visible. Most tests start the game, tap the
 * middle to begin the level, then end it or open the settings and follow the way back. Timed
 * behaviour is checked just before and just after its moment, counted in frames at 60 a second.
 * Saved values have to be in place before the game starts.
 */
#include <gtest/gtest.h>

#include "game/input/KelJoystick.h"
#include "game/ui/PressedSprite.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "ScreensFixture.h"

namespace tb::game {
namespace {

// Paths of the scene's screens and their parts.
constexpr const char* kMainContent = "Canvas/MainScreen/Content";
constexpr const char* kMainHint = "Canvas/MainScreen/Content/SafeArea/TapLabel";
constexpr const char* kMainSettings = "Canvas/MainScreen/Content/SafeArea/SettingsButton";
constexpr const char* kLevelLabel = "Canvas/GameScreen/Content/SafeArea/LevelLabel";
constexpr const char* kHome = "Canvas/GameScreen/Content/SafeArea/PlayButtons/HomeButton";
constexpr const char* kGameSettings = "Canvas/GameScreen/Content/SafeArea/PlayButtons/SettingsButton";
constexpr const char* kClose = "Canvas/SettingsScreen/Content/SafeArea/Panel/CloseButton";
constexpr const char* kRetry = "Canvas/GameOverScreen/Content/SafeArea/Panel/RestartButton";
constexpr const char* kGameOverHint = "Canvas/GameOverScreen/Content/SafeArea/TapLabel";
constexpr const char* kNext = "Canvas/LevelCompletedScreen/Content/SafeArea/Panel/ContinueButton";
constexpr const char* kCompletedHint = "Canvas/LevelCompletedScreen/Content/SafeArea/TapLabel";

class Screens : public ScreensFixture {
protected:
    // The middle of the screen: nothing but the joystick's touch area lies there.
    Vector2 middle() const { return {Screen::width() / 2.0f, Screen::height() * 0.45f}; }
    // Reads the label's text whether or not the label is still visible.
    std::string levelText() const { return GameScreen::view->levelLabel->text; }
};

TEST_F(Screens, ATapOnTheMainMenuReachesTheJoystickAndStartsTheLevel) {
    // Saved before StartGame, so the game starts on level 7 and the label can be checked against
    // it below.
    PlayerPrefs::SetInt("level", 7);
    StartGame();
    RunSeconds(1.5f);
    EXPECT_TRUE(Shown(kMainHint)) << "the hint a second after the menu appeared";
    EXPECT_FALSE(Shown(kLevelLabel)) << "the first Show's label is gone after a second";
    EXPECT_FALSE(Shown(kHome)) << "no home button on the menu";

    int presses = 0;
    // The handler captures a local by reference, so it is unsubscribed right after the tap, before
    // that local goes out of scope.
    KelJoystick::PointerDownEvent.Subscribe(this, 1, [&presses] { ++presses; });
    Tap(middle());
    KelJoystick::PointerDownEvent.UnsubscribeAll(this);
    EXPECT_EQ(presses, 1) << "the tap went through the event system to the joystick";
    EXPECT_EQ(gm().state, GameState::game);
    EXPECT_FALSE(MainScreen::view->active);
    EXPECT_FALSE(Shown(kMainContent));
    EXPECT_TRUE(GameScreen::view->active);
    EXPECT_TRUE(Shown(kLevelLabel));
    EXPECT_EQ(levelText(), "Level 7");
    EXPECT_TRUE(Shown(kHome));
    // Brackets the label's one second: 54 frames after the tap it is still up, 12 more and it is
    // gone.
    RunSeconds(0.9f);
    EXPECT_TRUE(Shown(kLevelLabel));
    RunSeconds(0.2f);
    EXPECT_FALSE(Shown(kLevelLabel));
    EXPECT_TRUE(Shown(kHome)) << "the home button stays";
}

// Each Show starts the second afresh. The first would hide the label at 1.0 s, but the second
// comes at 0.6 s and moves that to 1.6 s, between the checks at 1.5 s and 1.7 s.
TEST_F(Screens, TheLevelLabelHidesASecondAfterTheLastShow) {
    StartGame();
    GameScreen::view->Show();
    RunSeconds(0.6f);
    GameScreen::view->Show();
    RunSeconds(0.9f);  // 1.5 s after the first
    EXPECT_TRUE(Shown(kLevelLabel));
    RunSeconds(0.2f);
    EXPECT_FALSE(Shown(kLevelLabel));
}

TEST_F(Screens, HintsComeASecondAfterTheirScreenShows) {
    StartGame();
    gm().GameOver();
    RunSeconds(0.5f);
    GameOverScreen::view->Show();  // the game-over hint waits for the last Show
    // 1.1 s after GameOver but only 0.6 s after the last Show, so a hint timed from the first
    // would already be up. The next wait brings it to 1.1 s after the last.
    RunSeconds(0.6f);
    EXPECT_FALSE(Shown(kGameOverHint));
    RunSeconds(0.5f);
    EXPECT_TRUE(Shown(kGameOverHint));

    // The tower game's card has one call to action and leaves its hint unset; a card
    // given one shows it a second after the screen.
    LevelCompletedScreen::view->tapLabel = LevelCompletedScreen::view->transform()->Find("Content/SafeArea/TapLabel")->gameObject();
    gm().LevelCompleted();
    RunSeconds(0.9f);
    EXPECT_FALSE(Shown(kCompletedHint));
    RunSeconds(0.2f);
    EXPECT_TRUE(Shown(kCompletedHint));
}

TEST_F(Screens, SettingsOpenedDuringPlayReturnToTheGame) {
    StartGame();
    Tap(middle());
    GameObject* indicator = GameObject::Create("Indicator", GameScreen::view->overlay.get(), true);
    // The Ref turns false once its object is destroyed, where the raw pointer would merely dangle.
    Ref<GameObject> indicatorRef = indicator;
    TapOn(kGameSettings);
    EXPECT_EQ(gm().state, GameState::settings);
    EXPECT_FALSE(GameScreen::view->active);
    EXPECT_TRUE(SettingsScreen::view->active);
    // Destruction is only complete after a frame, so one is run before the Ref is tested.
    engine->Frame();
    EXPECT_FALSE(indicatorRef) << "overlay indicators go when the game screen hides";

    // The settings' dimming catches touches: none reaches the joystick behind it.
    Tap(middle());
    EXPECT_EQ(gm().state, GameState::settings);

    TapOn(kClose);
    EXPECT_EQ(gm().state, GameState::game);
    EXPECT_TRUE(GameScreen::view->active);
    EXPECT_FALSE(SettingsScreen::view->active);
    EXPECT_TRUE(Shown(kHome));
}

// Together with the test above, this shows that closing the settings goes back to the state they
// were opened from, not to a fixed one.
TEST_F(Screens, SettingsOpenedFromTheMainMenuReturnToIt) {
    StartGame();
    TapOn(kMainSettings);
    EXPECT_EQ(gm().state, GameState::settings);
    EXPECT_FALSE(MainScreen::view->active);
    TapOn(kClose);
    EXPECT_EQ(gm().state, GameState::mainMenu);
    EXPECT_TRUE(MainScreen::view->active);
    EXPECT_TRUE(Shown(kMainContent));
    Tap(middle());
    EXPECT_EQ(gm().state, GameState::game) << "and the next touch plays";
}

TEST_F(Screens, TheResultScreensButtonsAndTouchesGoOnPlaying) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*finish)(KelGameManager&);
        const char* button;  // null: a tap anywhere
        // A fall repeats the level and a goal moves on to the next, counted from level 1 of a
        // fresh save.
        int levelAfter;
    };
    const Case cases[] = {
        {"retry after a fall", [](KelGameManager& m) { m.GameOver(); }, kRetry, 1},
        {"a tap anywhere after a fall", [](KelGameManager& m) { m.GameOver(); }, nullptr, 1},
        {"next after the goal", [](KelGameManager& m) { m.LevelCompleted(); }, kNext, 2},
        {"a tap anywhere after the goal", [](KelGameManager& m) { m.LevelCompleted(); }, nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with nothing saved, and the old engine is gone before its data folder
        // is emptied. Without this the third case would leave level 2 behind and the fourth would
        // end on 3.
        engine.reset();
        for (const auto& e : std::filesystem::directory_iterator(data.path())) std::filesystem::remove_all(e.path());
        Relaunch();
        Tap(middle());
        c.finish(gm());
        // Only 12 frames, well before the fade is over or a hint appears, so the buttons and the
        // tap anywhere must already work by then.
        RunSeconds(0.2f);
        if (c.button) TapOn(c.button);
        else Tap(middle());
        EXPECT_EQ(gm().state, GameState::game);
        EXPECT_FALSE(GameOverScreen::view->active);
        EXPECT_FALSE(LevelCompletedScreen::view->active);
        EXPECT_EQ(KelPlayerData::level(), c.levelAfter);
        EXPECT_EQ(levelText(), "Level " + std::to_string(c.levelAfter));
    }
}

// The home button's visibility is settled when the game screen shows, not when the state changes,
// so it outlasts both the fall and the return to the menu.
TEST_F(Screens, TheHomeButtonReturnsToTheMenuAndStaysUntilTheNextShow) {
    StartGame();
    Tap(middle());
    gm().GameOver();
    EXPECT_TRUE(Shown(kHome)) << "the state changed without a new Show";
    // Puts the game back in play and hides the game-over screen, which would otherwise lie over
    // the home button.
    gm().RestartLevel();
    TapOn(kHome);
    EXPECT_EQ(gm().state, GameState::mainMenu);
    EXPECT_TRUE(MainScreen::view->active);
    EXPECT_TRUE(Shown(kHome)) << "shown by the rebuild's Show during play";
}

TEST_F(Screens, AHeldButtonSinksItsFaceAndShowsItsPressedArt) {
    StartGame();
    Tap(middle());
    GameObject* home = GameObject::Find(kHome);
    Image* face = home->GetComponent<Image>();
    // Kept before the press, to check that the release brings the same sprite back.
    Sprite* normal = face->sprite;
    const RectTransform* icon = static_cast<RectTransform*>(home->transform()->Find("Face"));
    Pointer(PointerPhase::Down, Centre(home));
    EXPECT_EQ(face->sprite, home->GetComponent<PressedSprite>()->pressedSprite);
    EXPECT_EQ(icon->localPosition(), (Vector3{0, -4, 0}));
    // The pointer leaves the button before it is let go. Released on the button, it would have
    // counted as a click and led to the main menu.
    Pointer(PointerPhase::Move, Centre(home) + Vector2{300, 0});
    Pointer(PointerPhase::Up, Centre(home) + Vector2{300, 0});
    EXPECT_EQ(face->sprite, normal);
    EXPECT_EQ(icon->localPosition(), Vector3::zero());
    EXPECT_EQ(gm().state, GameState::game) << "released off the button: no click";
}

TEST_F(Screens, FadesRunInUnscaledTimeAndAViewHiddenMidFadeStaysHidden) {
    StartGame();
    Tap(middle());
    Image* dim = GameOverScreen::view->fade.get();
    // The alpha the dimming ends at. Half a second into a fade of about one second, it should be
    // near 0.31.
    const float designed = 0.62f;
    Time::setTimeScale(0.0f);  // paused: the fade still runs
    gm().GameOver();
    // Read before any frame has run: the fade sets its starting alpha at once, so the dimming
    // never flashes at full strength.
    EXPECT_EQ(dim->color.a, 0.0f);
    RunSeconds(0.5f);
    EXPECT_NEAR(dim->color.a, designed / 2, 0.05f) << "half way through an ease in and out";
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(dim->color.a, designed);

    Time::setTimeScale(1.0f);
    // Takes down the first game-over screen, so that the next GameOver starts a new fade.
    gm().RestartLevel();
    gm().GameOver();
    RunSeconds(0.3f);
    gm().RestartLevel();  // hides the game-over screen while it fades in
    // Runs on past the moment the interrupted fade would have finished, so that a leftover step of
    // it could not bring the view back unnoticed.
    RunSeconds(1.0f);
    EXPECT_FALSE(GameOverScreen::view->active);
}

}  // namespace
}  // namespace tb::game

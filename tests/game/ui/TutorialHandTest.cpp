// The tutorial hand in the real game scene: the touch marker's three modes, the key T,
// the canvas mapping through the tower camera, and the first-throw demonstration of the
// tutorial levels, which follows the level's committed replay and stops for good once
// the level is won.
#include <gtest/gtest.h>

#include "game/camera/PokeCam.h"
#include "game/ui/FirstThrowTutorial.h"
#include "game/ui/GameScreen.h"
#include "game/ui/TutorialHandScript.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Replay.h"
#include "platform/render/Camera.h"
#include "ScreensFixture.h"

namespace tb::game {
namespace {

// SetUp has already launched the game when a test body begins, so a test that needs another level
// at launch sets it and then calls Relaunch.
class Hand : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        StartGame();
    }
    TutorialHandScript& hand() { return *TutorialHandScript::instance; }
    Vector2 handAt() { return hand().handTRN->anchoredPosition(); }
    Sprite* picture() { return hand().hand->sprite; }
    void Key(KeyCode k) {
        // The key is scheduled for the next frame number, which is the frame that the following
        // call runs.
        engine->scriptedInput().KeyAt(Time::frameCount() + 1, k);
        engine->Frame();
    }
    // The canvas point (from its centre) under a screen point.
    static Vector2 CanvasPoint(Vector2 screen) {
        const auto* canvas = static_cast<RectTransform*>(GameObject::Find("Canvas")->transform());
        // The screen fraction is shifted by a half so that the centre becomes zero, then scaled to
        // canvas units. On a screen 540 wide, x = 270 gives 0 and x = 540 gives half the canvas
        // width.
        return {(screen.x / Screen::width() - 0.5f) * canvas->width(), (screen.y / Screen::height() - 0.5f) * canvas->height()};
    }
    // The first touch starts level 1, whose demonstration suspends the marker: marker
    // tests play as someone who has won it.
    static void TutorialLevelOneWon() { PlayerPrefs::SetInt("tutorialLevelsWon", 1); }
    // Starts play with a tap on the sky, as a player does.
    void StartPlay() {
        Tap({270, 700});
        ASSERT_EQ(gm().state, GameState::game);
    }
};

TEST_F(Hand, OffIgnoresTouches) {
    TutorialLevelOneWon();
    ASSERT_EQ(hand().state, TutHandState::Off);
    Pointer(PointerPhase::Down, {200, 300});
    RunSeconds(0.3f);
    EXPECT_FALSE(hand().shown());
    Pointer(PointerPhase::Up, {200, 300});
    EXPECT_FALSE(hand().shown());
}

TEST_F(Hand, PressedShowsThePressAfterAMomentAndFadesOutEvenAfterAShortTap) {
    TutorialLevelOneWon();
    // In this mode a touch shows the open hand, hand1, at once and the pressing hand, hand2, only
    // after 0.1 s.
    hand().state = TutHandState::Pressed;
    Pointer(PointerPhase::Down, {200, 300});
    EXPECT_TRUE(hand().shown());
    EXPECT_EQ(picture(), hand().hand1) << "the press shows after 0.1 s";
    EXPECT_NEAR(handAt().x, CanvasPoint({200, 300}).x, 0.5f);
    EXPECT_NEAR(handAt().y, CanvasPoint({200, 300}).y, 0.5f);
    Pointer(PointerPhase::Up, {200, 300});  // a tap of one frame: the pending press is stopped
    EXPECT_EQ(picture(), hand().hand1);
    // At 0.25 s after the release the hand is partly faded but still shown; at 0.6 s in total it
    // is gone.
    RunSeconds(0.25f);
    EXPECT_TRUE(hand().shown());
    EXPECT_LT(hand().hand->color.a, 1.0f);
    RunSeconds(0.35f);
    EXPECT_FALSE(hand().shown());

    Pointer(PointerPhase::Down, {250, 400});
    // 0.15 s is past the 0.1 s wait, so the picture has changed. The alpha check would fail if the
    // earlier fade were still running or had left its value behind.
    RunSeconds(0.15f);
    EXPECT_EQ(picture(), hand().hand2);
    EXPECT_EQ(hand().hand->color.a, 1.0f) << "a new press is opaque again";
}

TEST_F(Hand, AlwaysPressesAtOnceAndTheOpenHandStaysWhereTheFingerLeftIt) {
    TutorialLevelOneWon();
    hand().state = TutHandState::Always;
    Pointer(PointerPhase::Down, {200, 300});
    // No time is run between the touch and this check: the mode has no 0.1 s wait.
    EXPECT_EQ(picture(), hand().hand2);
    Pointer(PointerPhase::Move, {260, 380});
    Pointer(PointerPhase::Up, {260, 380});
    // A full second is longer than the 0.6 s in which the Pressed mode hides its hand, so a hand
    // still shown here is not fading.
    RunSeconds(1.0f);
    EXPECT_TRUE(hand().shown());
    EXPECT_EQ(picture(), hand().hand1);
    EXPECT_NEAR(handAt().x, CanvasPoint({260, 380}).x, 0.5f);
    EXPECT_NEAR(handAt().y, CanvasPoint({260, 380}).y, 0.5f);
}

TEST_F(Hand, TCyclesTheModesAndEndsADemonstration) {
    // The mode starts at Off, so three presses go once round and end at Off again. The last check
    // below relies on that: a T that also stepped the mode would leave Pressed.
    for (TutHandState next : {TutHandState::Pressed, TutHandState::Always, TutHandState::Off}) {
        Key(KeyCode::T);
        EXPECT_EQ(hand().state, next);
    }
    hand().ShowTutorial({0, 2, -1}, {0, 4, -1});
    RunSeconds(1.6f);
    // The hand must be visible first, or the check that T hides it would pass without T doing
    // anything.
    ASSERT_TRUE(hand().shown());
    Key(KeyCode::T);
    EXPECT_FALSE(TutorialHandScript::tutorialOn);
    EXPECT_FALSE(hand().shown());
    EXPECT_EQ(hand().state, TutHandState::Off) << "T that ends the demonstration changes no mode";
}

TEST_F(Hand, TheCentreOfTheTowerCamerasViewIsTheCanvasCentreAtBothPhoneSizes) {
    // The two sizes differ in shape as well as in scale (width over height is 0.56 and 0.46), so a
    // mapping that assumes one aspect ratio fails at the other.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
        Screen::SetSize(w, h);
        // A frame runs after the resize, before the camera and canvas are measured at the new
        // size.
        engine->Frame();
        Camera* cam = PokeCam::instance->Camera.get();
        const Vector2 p = hand().UIPos(cam->ViewportToWorldPoint({0.5f, 0.5f, 15.0f}));
        EXPECT_NEAR(p.x, 0.0f, 0.01f) << w << "x" << h;
        EXPECT_NEAR(p.y, 0.0f, 0.01f) << w << "x" << h;
        // The centre maps to zero under any scale; the corner shows that the scale is right too.
        const Vector2 corner = hand().UIPos(cam->ViewportToWorldPoint({1.0f, 1.0f, 15.0f}));
        const auto* canvas = static_cast<RectTransform*>(GameObject::Find("Canvas")->transform());
        EXPECT_NEAR(corner.x, canvas->width() / 2, 0.05f);
        EXPECT_NEAR(corner.y, canvas->height() / 2, 0.05f);
    }
}

TEST_F(Hand, TheFirstThrowIsTheReplaysFirstDrag) {
    std::string error;
    // The recording holds a tap that goes up where it went down, then a drag with two moves, then
    // a second drag. FirstThrow has to pass over the tap and stop at the first drag, from (250,
    // 420) to (240, 150).
    const std::optional<Replay> replay = Replay::Parse(
        "towerbird-replay 1\nversion 0.1.0\nlevel 1\nframe-time 0.0166667\n"
        "30 down 270 420\n31 up 270 420\n60 down 250 420\n61 move 250 300\n62 move 240 150\n63 up 240 150\n"
        "90 down 100 100\n91 move 100 50\n92 up 100 50\n",
        "fixture.replay", error);
    ASSERT_TRUE(replay) << error;
    const auto drag = FirstThrowTutorial::FirstThrow(*replay);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->down, Vector2(250, 420));
    EXPECT_EQ(drag->up, Vector2(240, 150));
    Replay taps = *replay;
    // The first two touches are the tap's down and up, so nothing is left that counts as a throw
    // and the result is empty.
    taps.touches.resize(2);
    EXPECT_FALSE(FirstThrowTutorial::FirstThrow(taps));
}

TEST_F(Hand, LevelOneShowsTheFirstThrowUntilTheFirstTouchAndNeverAgainOnceWon) {
    RunSeconds(2.0f);
    EXPECT_FALSE(hand().shown()) << "not on the main menu";
    StartPlay();
    // The demonstration does not start with play itself; 1.2 s gives it time to appear with the
    // hand still at its starting point.
    RunSeconds(1.2f);
    ASSERT_TRUE(TutorialHandScript::tutorialOn);
    ASSERT_TRUE(hand().shown());
    // Level 1's replay drags from (270, 420) down to (270, 145): the hand presses there.
    const Vector2 start = handAt();
    EXPECT_NEAR(start.x, CanvasPoint({270, 420}).x, 2.0f);
    EXPECT_NEAR(start.y, CanvasPoint({270, 420}).y, 2.0f);
    RunSeconds(0.6f);
    EXPECT_EQ(picture(), hand().hand2);
    // By now the drag has reached its end, so the position is compared with the point where the
    // replay lets go.
    RunSeconds(2.0f);
    EXPECT_NEAR(handAt().y, CanvasPoint({270, 145}).y, 2.0f) << "dragged the way the throw goes";
    EXPECT_NEAR(handAt().x, CanvasPoint({270, 145}).x, 2.0f);

    // One touch ends the demonstration and hides the hand in the same frame, without waiting for a
    // fade.
    Pointer(PointerPhase::Down, {270, 420});
    EXPECT_FALSE(TutorialHandScript::tutorialOn);
    EXPECT_FALSE(hand().shown());
    Pointer(PointerPhase::Up, {270, 420});

    gm().LevelCompleted();
    engine->Frame();
    EXPECT_TRUE(FirstThrowTutorial::WasWon(1));
    // Puts the player back on level 1, so that a missing demonstration after the relaunch can only
    // be due to the recorded win and not to another level being played.
    KelPlayerData::setLevel(1);
    Relaunch();
    StartPlay();
    RunSeconds(2.0f);
    EXPECT_FALSE(TutorialHandScript::tutorialOn) << "level 1 was won once";
}

TEST_F(Hand, LevelsPastTheTutorialsShowNoDemonstration) {
    // The level is set after SetUp's launch, so the relaunch is what brings the game up on level
    // 8.
    KelPlayerData::setLevel(8);
    Relaunch();
    StartPlay();
    RunSeconds(2.0f);
    EXPECT_FALSE(TutorialHandScript::tutorialOn);
}

TEST_F(Hand, TheDemonstrationEndsWhenPlayLeavesTheGame) {
    StartPlay();
    RunSeconds(1.2f);
    ASSERT_TRUE(TutorialHandScript::tutorialOn);
    TapOn("Canvas/GameScreen/Content/SafeArea/PlayButtons/SettingsButton");
    engine->Frame();
    EXPECT_FALSE(TutorialHandScript::tutorialOn);
    EXPECT_FALSE(hand().shown());
}

TEST_F(Hand, TheGameScreensLoopPressesInPlaceUntilHidden) {
    GameScreen& screen = *GameScreen::view;
    // The game screen and the tests share one hand, so what the screen starts can be watched
    // through hand().
    ASSERT_EQ(screen.tutorialHand.get(), &hand());
    screen.ShowTutorial();
    EXPECT_TRUE(TutorialHandScript::tutorialOn);
    RunSeconds(1.55f);
    EXPECT_TRUE(hand().shown());
    EXPECT_EQ(picture(), hand().hand1);
    // The checks fall at about 1.55 s with the open hand, 2.05 s with the pressing hand and 5.15 s
    // with the hand hidden.
    RunSeconds(0.5f);
    EXPECT_EQ(picture(), hand().hand2);
    RunSeconds(3.1f);
    EXPECT_FALSE(hand().shown()) << "hidden between presses";
    screen.HideTutorial();
    EXPECT_FALSE(TutorialHandScript::tutorialOn);
    // Two seconds is longer than the first press took to show, so a loop still running would have
    // had time to bring the hand back.
    RunSeconds(2.0f);
    EXPECT_FALSE(hand().shown());
}

}  // namespace
}  // namespace tb::game

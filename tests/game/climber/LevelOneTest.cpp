#include <gtest/gtest.h>

#include "../ui/ScreensFixture.h"
#include "game/climber/NewPlayer.h"
#include "game/flow/KelLevelPrefabManager.h"
#include "platform/core/Application.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "support/Pictures.h"

namespace tb::game {
namespace {

// The first level played as a player would, through the joystick: a tap starts it; a
// drag straight down aims the bird up, the release flings it; a tap near the top of
// the flight clings; until the bird flies into the goal at the top.
class LevelOne : public ScreensFixture {
protected:
    void Drag(Vector2 from, Vector2 to, int frames) {
        Pointer(PointerPhase::Down, from);
        for (int i = 1; i <= frames; ++i) Pointer(PointerPhase::Move, Vector2::Lerp(from, to, i / float(frames)));
    }
    // Pictures of the moments a player sees, when a test asks for them.
    bool pictures = false;
    void Moment(const std::string& name) {
        if (pictures) test::CaptureFrame(*engine, data.path(), name);
    }

    // Fling straight up, tap at the top of the flight to cling, again and again: the
    // frame at which the level completed, or -1.
    int Play() {
        StartGame();
        RunSeconds(1.0f);
        Moment("level_start");
        const Vector2 middle{Screen::width() / 2.0f, Screen::height() * 0.45f};
        Tap(middle);
        EXPECT_EQ(gm().state, GameState::game);
        for (int fling = 0; fling < 8 && gm().state == GameState::game; ++fling) {
            RunSeconds(0.3f);
            Drag(middle, middle - Vector2{0, 300}, 12);
            if (fling == 0) Moment("bird_aiming");
            NewPlayer* bird = NewPlayer::instance;
            EXPECT_NEAR(bird->aimingDirection().magnitude(), 1.0f, 0.01f) << "a full pull";
            EXPECT_GT(bird->aimingDirection().y, 0.98f) << "straight down aims up the camera's up";
            Pointer(PointerPhase::Up, middle - Vector2{0, 300});
            EXPECT_EQ(bird->_state(), NewPlayer::State::Jumping);
            if (fling == 1) {
                RunSeconds(0.2f);
                Moment("bird_in_flight");
            }
            // Near the top of the flight the bird pokes its beak into the wood again.
            for (int f = 0; f < 36 && gm().state == GameState::game; ++f) engine->Frame();
            // The goal takes the bird over (and its input) once it flies in.
            if (gm().state != GameState::game || !bird->isPlayerActive()) break;
            Tap(middle);
            EXPECT_EQ(bird->_state(), NewPlayer::State::Climbing) << "fling " << fling;
        }
        for (int frame = 0; frame < 300 && gm().state != GameState::levelCompleted; ++frame) {
            engine->Frame();
            if (frame == 20) Moment("goal_baby_bird");
        }
        return gm().state == GameState::levelCompleted ? Time::frameCount() : -1;
    }
};

TEST_F(LevelOne, FlingsAndTapsClimbToTheGoalTheSameWayEveryRun) {
    Replay header;
    header.version = Application::version();
    engine->StartRecording(header);
    const int completed = Play();
    // Kept for people to watch: towerbird --replay build/<preset>/level1.replay
    std::string error;
    EXPECT_TRUE(engine->recorded().Save(std::string(TB_BINARY_DIR) + "/level1.replay", error)) << error;
    ASSERT_GT(completed, 0) << "the level did not complete";
    EXPECT_EQ(KelPlayerData::level(), 2);
    EXPECT_EQ(engine->store().GetInt("level"), 2);
    // The same touches give the same run, frame for frame.
    StartEngine();
    ResetProcessState();
    PlayerPrefs::SetInt("level", 1);
    EXPECT_EQ(Play(), completed);
}

}  // namespace
}  // namespace tb::game

namespace tb::game {
namespace {

// The same climb, photographed: the level at its start, the bird aiming, in flight, and
// the goal with the baby bird, kept in the build's pictures folder.
TEST_F(LevelOne, PicturesOfTheClimb) {
    pictures = true;
    ASSERT_GT(Play(), 0);
    for (const char* name : {"level_start", "bird_aiming", "bird_in_flight", "goal_baby_bird"})
        EXPECT_TRUE(std::filesystem::exists(std::string(TB_BINARY_DIR) + "/pictures/" + name + ".png")) << name;
}

// The joystick appears where the finger goes down; pressed above the bird and pulled
// down past it (the first throw the tutorial shows), its knob and band would sit on the
// bird. Over the bird they go see-through; moved off it, they are solid again.
TEST_F(LevelOne, TheJoystickSeesThroughWhereItLiesOverTheBird) {
    StartGame();
    RunSeconds(1.0f);
    const Vector2 middle{Screen::width() / 2.0f, Screen::height() * 0.45f};
    Tap(middle);
    RunSeconds(0.3f);
    // Where the bird is on screen now: the camera runs ahead of the aim, so it moves.
    auto bird = [] {
        const Vector3 b = Camera::main()->WorldToScreenPoint(NewPlayer::instance->transform()->position());
        return Vector2{b.x, b.y};
    };
    CanvasGroup* knob = GameObject::Find("JoystickCanvas/Joystick/Graphics/Base/Knob")->GetComponent<CanvasGroup>();
    CanvasGroup* band = GameObject::Find("JoystickCanvas/Joystick/Graphics/Base/Band")->GetComponent<CanvasGroup>();
    ASSERT_TRUE(knob && band);
    const Vector2 press = bird() + Vector2{0, 190};
    Drag(press, bird(), 12);
    for (int i = 0; i < 20; ++i) Pointer(PointerPhase::Move, bird());  // the finger follows the bird down
    EXPECT_LE(knob->alpha, 0.25f) << "the knob hides the bird";
    EXPECT_LE(band->alpha, 0.25f) << "the band runs over the bird";
    Moment("joystick_over_bird");
    for (int i = 0; i < 20; ++i) Pointer(PointerPhase::Move, bird() + Vector2{200, 0});
    EXPECT_EQ(knob->alpha, 1.0f) << "off the bird the knob is solid";
    Pointer(PointerPhase::Up, bird() + Vector2{200, 0});
}

}  // namespace
}  // namespace tb::game

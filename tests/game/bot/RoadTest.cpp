#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ReplayFixture.h"
#include "game/bot/GameRun.h"
#include "game/camera/PokeCam.h"
#include "game/climber/NewPlayer.h"
#include "game/core/KelPlayerData.h"
#include "game/level_objects/LevelHandler.h"
#include "platform/core/Replay.h"

namespace tb::game {
namespace {

// The road of one level as a player takes it, through the real game and its joystick,
// with the touches of level 5's committed replay: the first touch starts, a drag aims
// and the camera looks ahead, the release flings, the bird goes round the tower and the
// camera turns with it (never below 8), taps cling, acorns count and the egg follows,
// the goal completes the level, and a tap goes on to the next.
using Road = ReplayFixture;

TEST_F(Road, OneLevelFromTheFirstTouchToTheNextLevel) {
    const Replay replay = CommittedReplay(5);
    ASSERT_GT(replay.touches.size(), 9u);
    const int firstPress = replay.touches[2].frame;  // after the start tap's down and up
    const int firstRelease = replay.touches[2 + 7].frame;

    GameRun run(Run(5));
    ASSERT_TRUE(run.ok()) << run.error();
    run.Play(replay);
    std::set<PokeCam::CameraDirection> sides;
    float lowestRig = 1e9f;
    int clings = 0;
    bool aimedAhead = false;
    NewPlayer::State was = NewPlayer::State::Climbing;
    while (!run.won() && run.frame() < replay.lastFrame() + GameRun::kReplayGrace) {
        run.Frame();
        const int f = run.frame();
        PokeCam* cam = PokeCam::instance;
        NewPlayer* bird = run.bird();
        ASSERT_NE(cam, nullptr);
        if (f < replay.touches[0].frame) {
            EXPECT_EQ(run.state(), GameState::mainMenu) << "frame " << f;
        } else if (f > replay.touches[1].frame) {
            EXPECT_NE(run.state(), GameState::mainMenu) << "the first touch starts";
        }
        if (!bird || !bird->isPlayerActive()) continue;
        if (f > firstPress + 2 && f < firstRelease) {
            EXPECT_EQ(cam->camState, PokeCam::CamState::Aiming) << "frame " << f;
            // Pulling down aims up: the camera's focus moves up ahead of the bird.
            if (cam->target && cam->target->transform()->position().y > bird->transform()->position().y + 1.0f)
                aimedAhead = true;
        }
        if (f == firstRelease) {
            EXPECT_EQ(bird->_state(), NewPlayer::State::Jumping) << "the release flings";
        }
        if (was == NewPlayer::State::Jumping && bird->_state() == NewPlayer::State::Climbing) ++clings;
        was = bird->_state();
        sides.insert(cam->cameraDirection);
        lowestRig = std::min(lowestRig, cam->transform()->position().y);
    }
    ASSERT_TRUE(run.won()) << "the replay of level 5 no longer wins it";
    EXPECT_TRUE(aimedAhead);
    EXPECT_GE(clings, 3) << "taps in flight clung";
    EXPECT_GE(sides.size(), 2u) << "the camera turned round the tower with the bird";
    EXPECT_GE(lowestRig, 8.0f - 1e-3f);
    EXPECT_GE(run.coins(), 2) << "acorns counted";
    EXPECT_EQ(run.eggs(), 1) << "the egg followed the bird to the goal";
    EXPECT_EQ(KelPlayerData::level(), 6);

    // A tap on the completed level's screen builds the next level and plays it.
    for (int i = 0; i < 30; ++i) run.Frame();
    run.Touch(run.frame() + 1, PointerPhase::Down, {270, 420});
    run.Touch(run.frame() + 2, PointerPhase::Up, {270, 420});
    for (int i = 0; i < 5; ++i) run.Frame();
    EXPECT_EQ(run.state(), GameState::game);
    EXPECT_EQ(run.levelName(), "Level6");
    ASSERT_NE(run.bird(), nullptr);
    EXPECT_EQ(run.bird()->_state(), NewPlayer::State::Climbing);
}

}  // namespace
}  // namespace tb::game

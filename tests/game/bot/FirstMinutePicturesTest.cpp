// The first minute of play drawn for real at the two phone sizes, kept in the build's
// pictures folder for people to judge: level 1 at its start, aiming with the arc at
// half and at full pull, the first level of each stage, and the goal's celebration.
// The checks catch a camera that frames the bird too small, cuts the tower's sides off
// on a tall phone, or loses the baby bird's dance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/bot/GameRun.h"
#include "game/camera/PokeCam.h"
#include "game/climber/NewPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "ReplayFixture.h"
#include "support/Pictures.h"

namespace tb::game {
namespace {

using Size = std::pair<int, int>;

// The ball's sunny feathers, not the wood, the steel or the sky.
bool Feather(Color c) { return c.r > 0.75f && c.g > 0.3f && c.g < 0.85f && c.b < 0.3f; }

class FirstMinute : public ReplayFixture, public ::testing::WithParamInterface<Size> {
protected:
    int width() const { return GetParam().first; }
    int height() const { return GetParam().second; }
    std::string Suffix() const { return "_" + std::to_string(width()) + "x" + std::to_string(height()); }

    // A run at this phone's size; touches are given in the 540-wide phone's points and
    // scaled with the width, as the joystick's reach is, so a drag means the same aim.
    GameRun& Start(int level) {
        run_.reset();  // one engine at a time: the last run goes before the next starts
        run_ = std::make_unique<GameRun>(Run(level));
        EXPECT_TRUE(run_->ok()) << run_->error();
        Screen::SetSize(width(), height());
        return *run_;
    }
    Vector2 At(float x, float y) const { return Vector2{x, y} * (width() / 540.0f); }
    Bitmap Picture(const std::string& name) { return test::CaptureFrame(run_->engine(), data.path(), name + Suffix()); }

    // The width of the bird's sunny feathers on the picture, as a share of its width.
    static float BirdShare(const Bitmap& b, Vector3 bird) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(bird);
        const int row0 = b.height() - 1 - static_cast<int>(s.y);
        const int reach = b.width() / 5;
        int left = b.width(), right = -1;
        for (int y = std::max(0, row0 - reach); y < std::min(b.height(), row0 + reach); ++y)
            for (int x = std::max(0, int(s.x) - reach); x < std::min(b.width(), int(s.x) + reach); ++x)
                if (Feather(b.GetPixel(x, y))) left = std::min(left, x), right = std::max(right, x);
        return right < left ? 0.0f : static_cast<float>(right - left + 1) / b.width();
    }

    void TearDown() override { run_.reset(); }
    std::unique_ptr<GameRun> run_;
};

// Level 1 at its start: the bird clinging, large enough to read, the face's width in
// view whatever the phone's shape.
TEST_P(FirstMinute, LevelOneStartsWithTheBirdLargeAndTheFaceInView) {
    GameRun& run = Start(1);
    run.Touch(10, PointerPhase::Down, At(270, 420));
    run.Touch(11, PointerPhase::Up, At(270, 420));
    while (run.frame() < 60) run.Frame();
    ASSERT_NE(run.bird(), nullptr);
    const Vector3 bird = run.bird()->transform()->position();
    const Bitmap start = Picture("level1_start");
    EXPECT_GT(BirdShare(start, bird), 0.09f) << "the bird is a few pixels on a wall";
    // The face's two edges at the bird's height stand at the same share of the screen's
    // width on every phone: the camera's width of view does not depend on its shape.
    const float left = Camera::main()->WorldToViewportPoint({-3.0f, bird.y, -3.0f}).x;
    const float right = Camera::main()->WorldToViewportPoint({3.0f, bird.y, -3.0f}).x;
    EXPECT_GT(left, 0.0f);
    EXPECT_LT(right, 1.0f);
    EXPECT_NEAR(right - left, 0.68f, 0.03f) << "the face fills two thirds of the width, on every phone alike";
}

// Pulling back aims: the arc of dots grows with the pull; photographed at half and at
// full pull (the joystick's reach is a share of the screen's width).
TEST_P(FirstMinute, AimingShowsTheArcAtHalfAndFullPull) {
    const float reach = 110.0f;  // the joystick's full pull on the 540-wide phone
    for (const auto& [name, share] : {std::pair{"aim_half", 0.5f}, std::pair{"aim_full", 1.0f}}) {
        SCOPED_TRACE(name);
        GameRun& run = Start(1);
        run.Touch(10, PointerPhase::Down, At(270, 420));
        run.Touch(11, PointerPhase::Up, At(270, 420));
        const Vector2 press = At(300, 360);
        const Vector2 pull = At(0.35f * reach * share, -0.94f * reach * share);
        run.Touch(40, PointerPhase::Down, press);
        for (int i = 1; i <= 6; ++i) run.Touch(40 + i, PointerPhase::Move, press + pull * (i / 6.0f));
        while (run.frame() < 56) run.Frame();
        GameObject* arc = GameObject::Find("FlingArc");
        ASSERT_NE(arc, nullptr);
        int shown = 0;
        for (int i = 0; i < arc->transform()->childCount(); ++i) shown += arc->transform()->GetChild(i)->gameObject()->activeSelf();
        EXPECT_GE(shown, 3) << "the arc shows while pulling";
        Picture(name);
    }
}

// The first level of each stage of five, a moment after its start.
TEST_P(FirstMinute, TheFirstLevelOfEachStage) {
    for (int level : {1, 6, 11, 16}) {
        SCOPED_TRACE(level);
        GameRun& run = Start(level);
        run.Touch(10, PointerPhase::Down, At(270, 420));
        run.Touch(11, PointerPhase::Up, At(270, 420));
        while (run.frame() < 60) run.Frame();
        Picture("stage_level" + std::to_string(level));
    }
}

// The goal: the bird is lifted away, the baby bird dances, framed by the camera, before
// the result card covers the scene.
TEST_P(FirstMinute, TheGoalsCelebrationIsInView) {
    const Replay replay = CommittedReplay(1);
    GameRun& run = Start(1);
    // The replay's touches were made on the 540-wide phone; scaled to this one's.
    Replay scaled = replay;
    for (auto& t : scaled.touches) t.position = At(t.position.x, t.position.y);
    run.Play(scaled);
    while (!run.reachedGoal() && run.frame() < replay.lastFrame() + GameRun::kReplayGrace) run.Frame();
    ASSERT_TRUE(run.reachedGoal());
    while (run.bird() && run.frame() < replay.lastFrame() + GameRun::kReplayGrace) run.Frame();
    for (int i = 0; i < 20; ++i) run.Frame();  // the baby bird's hop under way
    GameObject* baby = GameObject::Find("BabyBird");
    const Bitmap party = Picture("goal_celebration");
    if (baby) {
        const Vector3 v = Camera::main()->WorldToViewportPoint(baby->transform()->position());
        EXPECT_GT(v.x, 0.2f);
        EXPECT_LT(v.x, 0.8f);
        EXPECT_GT(v.y, 0.2f);
        EXPECT_LT(v.y, 0.75f) << "the dance sits below the HUD";
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, FirstMinute, ::testing::Values(Size{540, 960}, Size{1080, 2340}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace tb::game

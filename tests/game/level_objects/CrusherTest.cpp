/*
 * Checks the crusher, two walls that close on each other from both sides and open again, each with
 * a spring stretched behind it. Crusher() builds one from a level-style prefab with chosen values,
 * and the tests then step the clock and read the walls' local positions. They cover the layout
 * from the distance, the timing of a cycle, the springs, strokes of zero length and the crushing
 * of a bird.
 */
#include "game/level_objects/HydraulicWall.h"
#include "game/level_objects/HydraulicWallComponent.h"
#include "game/level_objects/HydroWallDetector.h"
#include "LevelFixture.h"

namespace tb::game {
namespace {

class Crushers : public LevelFixture {
protected:
    // A crusher on the face about x = 0, as a level file places one, with its own values.
    HydraulicWall* Crusher(const std::string& values) {
        // The values are pasted into the component's JSON, so they must be written as
        // comma-separated fields. Whatever is not given keeps the template's value.
        const Prefab* level = MakePrefab(R"({"template": "Levels/Parts/HydraulicWall",
            "components": [{"type": "HydraulicWall", )" + values + "}]}",
                                         "test-level.json");
        GameObject* go = Instantiate(level, {0.0f, 5.0f, kFaceZ}, Quaternion::identity());
        EXPECT_NE(go, nullptr) << (log.lines().empty() ? "" : log.lines().back().text);
        return go->GetComponent<HydraulicWall>();
    }
    static float Left(const HydraulicWall* w) { return w->leftMovableWall()->localPosition().x; }
    static float Right(const HydraulicWall* w) { return w->rightMoveableWall()->localPosition().x; }
};

TEST_F(Crushers, TheDistanceLaysOutBothSidesWithinTwoToFifty) {
    struct Case {
        float distance, kept;
    };
    // Each moving wall starts one unit inside its back plate: a distance of 5 puts them at -4 and
    // 4, a distance of 1 is raised to 2 and gives -1 and 1, and 80 is cut to 50 and gives -49 and
    // 49.
    for (const Case c : {Case{5, 5}, Case{1, 2}, Case{80, 50}}) {
        SCOPED_TRACE(c.distance);
        engine->ResetScene();
        // The long delay keeps the walls at their starting places while they are measured.
        HydraulicWall* w = Crusher("\"distance\": " + std::to_string(c.distance) + ", \"delayStartTime\": 100");
        EXPECT_EQ(w->distance, c.kept);
        EXPECT_EQ(Left(w), 1.0f - c.kept);
        EXPECT_EQ(Right(w), c.kept - 1.0f);
        EXPECT_EQ(w->leftWallComponent->staticWall->localPosition().x, -c.kept);
        EXPECT_EQ(w->rightWallComponent->spring->transform()->localPosition().x, c.kept);
    }
}

TEST_F(Crushers, WallsCloseAndOpenInTurnAfterTheDelay) {
    HydraulicWall* w = Crusher(R"("distance": 5, "delayStartTime": 1)");
    auto at = [&](float seconds) {
        // Waits for a point on the scene's clock, not for a span, so the times below do not add
        // up. The small margin absorbs rounding in the summed frame times.
        StepUntil([&] { return Time::time() >= seconds - 1e-4f; }, 2000);
    };
    at(0.9f);
    EXPECT_EQ(Left(w), -4.0f) << "waiting for its first stroke";
    // Halfway through the closing stroke, which runs from 1 s to 11 s. At an even speed the left
    // wall would already be at -2.25, midway between -4 and -0.5.
    at(6.0f);
    EXPECT_GT(Left(w), -4.0f);
    EXPECT_LT(Left(w), -3.0f) << "an eased-in close is slow to start";
    EXPECT_TRUE(w->closing);
    ASSERT_TRUE(StepUntil([&] { return !w->closing; }, 400));
    EXPECT_NEAR(Time::time(), 11.0f, 2 * Time::fixedDeltaTime()) << "closed at delay + 10 s; the opening begins at once";
    EXPECT_NEAR(Left(w), -0.5f, 0.05f);
    EXPECT_NEAR(Right(w), 0.5f, 0.05f);
    // Halfway through the opening from 11 s to 21 s, where an even speed would again give -2.25.
    at(16.0f);
    EXPECT_LT(Left(w), -3.5f) << "an eased-out opening is quick to start";
    at(21.1f);
    EXPECT_NEAR(Left(w), -4.0f, 1e-3f);
    EXPECT_TRUE(w->closing) << "a full cycle is 20 s";
}

TEST_F(Crushers, SpringsStretchFromTheBackPlateToTheMovingWall) {
    HydraulicWall* w = Crusher(R"("squishSpeed": 1, "returnSpeed": 1)");
    // Set on the left side only, so the right spring shows the plain length: with the walls at -4
    // and 4 the scales are 1.25 and 1.
    w->leftWallComponent->offset = 0.25f;
    for (int i = 0; i < 40; ++i) {
        // The springs follow in the per-frame step, the walls move in their routine
        // after it: each frame a spring reaches where its wall stood the frame before.
        const float left = Left(w), right = Right(w);
        Step();
        EXPECT_NEAR(w->leftWallComponent->spring->transform()->localScale().x, left + 5.0f + 0.25f, 1e-4f);
        EXPECT_NEAR(w->rightWallComponent->spring->transform()->localScale().x, 5.0f - right, 1e-4f);
    }
}

TEST_F(Crushers, StrokesOfNoLengthAlternateOncePerFrameInsteadOfHanging) {
    // A routine that went from one empty stroke to the next without waiting for a frame would
    // never return from Step.
    HydraulicWall* w = Crusher(R"("squishSpeed": 0, "returnSpeed": 0)");
    Step();
    const float first = Left(w);
    Step();
    EXPECT_NE(Left(w), first);
    Step();
    EXPECT_EQ(Left(w), first);
    EXPECT_TRUE(Left(w) == -0.5f || Left(w) == -4.0f);
}

TEST_F(Crushers, TheWallsCrushAClingingBirdClosingOrOpening) {
    struct Case {
        const char* name;
        float birdX;
        float after;  // seconds into the crusher's life before the bird comes
    };
    // The closing walls meet at a bird in the middle. For the other case the 1 s closing is over
    // after 1.05 s, and the left wall, on its way from -0.5 back to -4, sweeps across -2.5.
    const Case cases[] = {{"closing", 0.0f, 0.0f}, {"opening", -2.5f, 1.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ResetScene();
        Face();
        KelGameManager* gm = Manager();
        HydraulicWall* w = Crusher(R"("squishSpeed": 1, "returnSpeed": 1)");
        Step(static_cast<int>(c.after / Time::fixedDeltaTime()));
        ASSERT_EQ(w->closing, c.after == 0.0f);
        // The reference turns false once the bird is removed, which is how the crushing is noticed
        // below.
        Ref<NewPlayer> bird = Bird({c.birdX, 5.0f, -6.0f});
        ASSERT_TRUE(bird) << "the bird lives until the walls come";
        ASSERT_EQ(bird->_state(), NewPlayer::State::Climbing);
        ASSERT_NEAR(bird->transform()->position().z, kClingZ, 1e-4f);
        EXPECT_TRUE(StepUntil([&] { return !bird; }, 100));
        EXPECT_EQ(gm->state, GameState::gameover);
    }
}

}  // namespace
}  // namespace tb::game

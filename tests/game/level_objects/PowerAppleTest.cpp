/*
 * Checks how a power apple catches a bird, holds it and sends it on, and how it picks the next
 * apple. With a next apple in reach the bird stops, hangs for the hold time and is shot at that
 * apple; without one it just gets faster and the apple goes at once. The flight tests watch this
 * through the bird's body, and the last test calls the search directly with no bird.
 */
#include "game/level_objects/PowerApple.h"
#include "LevelFixture.h"

namespace tb::game {
namespace {

using PowerApples = LevelFixture;

constexpr Vector3 kApple{0.0f, 5.0f, kClingZ};
constexpr Vector3 kFrom{-1.5f, 5.0f, kClingZ};

// The launch speed is the arrival speed plus 10, capped at 30: 8 gives 18, while 25 would give 35
// and is cut to 30. The next apple is 3 across and 1 up, about 3.16 away, inside the range of
// five.
TEST_F(PowerApples, AChainOfApplesShootsTheBirdAtTheNextTenFasterUpToThirty) {
    struct Case {
        float speed, after;
    };
    for (const Case c : {Case{25, 30}, Case{8, 18}}) {
        SCOPED_TRACE(c.speed);
        engine->ResetScene();
        Face();
        log.Clear();
        Ref<GameObject> first = Place("PowerApple", kApple);
        GameObject* next = Place("PowerApple", {3.0f, 6.0f, kClingZ});
        NewPlayer* bird = FlyingBird(kFrom, {c.speed, 0, 0});
        ASSERT_TRUE(StepUntil([&] { return first->GetComponent<PowerApple>()->triggered(); }, 30));
        // Taken while the bird hangs still, and from the bird rather than the apple, since it is
        // caught a little before the apple's centre.
        const Vector3 aim = (next->transform()->position() - bird->rigidbody()->position()).normalized();
        EXPECT_EQ(bird->rigidbody()->velocity, Vector3::zero());
        // The body's velocity is zero by now, so the log line is where the arrival speed can still
        // be read.
        EXPECT_TRUE(log.Contains(LogLevel::Info, "velocity " + std::to_string(static_cast<int>(c.speed))));
        ASSERT_TRUE(StepUntil([&] { return bird->rigidbody()->velocity != Vector3::zero(); }, 10));
        const Vector3 v = bird->rigidbody()->velocity;
        EXPECT_NEAR(v.magnitude(), c.after, 1e-3f);
        // Both vectors have length 1, so this allows an error of about 0.8 degrees.
        EXPECT_GT(Vector3::Dot(v.normalized(), aim), 0.9999f) << "straight at the next apple";
        // FlyingBird switched gravity off, so finding it on shows that the launch sets it.
        EXPECT_TRUE(bird->rigidbody()->useGravity);
        Step();
        EXPECT_TRUE(Gone(first));
    }
}

TEST_F(PowerApples, TheCaughtBirdHangsStillWithoutGravity) {
    Ref<GameObject> first = Place("PowerApple", kApple);
    Place("PowerApple", {2.0f, 5.0f, kClingZ});
    NewPlayer* bird = FlyingBird(kFrom, {15, 0, 0});
    // Must come after FlyingBird, which turns gravity off; otherwise the checks below would pass
    // without the apple doing anything.
    bird->rigidbody()->useGravity = true;
    ASSERT_TRUE(StepUntil([&] { return first->GetComponent<PowerApple>()->triggered(); }, 30));
    const Vector3 caughtAt = bird->transform()->position();
    // Stops a step early so that no check falls on the release. For instance, a hold of 0.11 s
    // with steps of 0.02 s would give i = 0 to 4, ending at 0.10 s.
    for (int i = 0; i * Time::fixedDeltaTime() < PowerApple::kHoldTime - Time::fixedDeltaTime(); ++i) {
        EXPECT_FALSE(bird->rigidbody()->useGravity);
        EXPECT_EQ(bird->rigidbody()->velocity, Vector3::zero());
        Step();
        EXPECT_EQ(bird->transform()->position(), caughtAt);
    }
}

TEST_F(PowerApples, ALoneAppleSpeedsTheBirdUpByFiveAndGoesAtOnce) {
    Ref<GameObject> apple = Place("PowerApple", kApple);
    // About 2 units away and so well within range; only its height, 4.9 against 5, rules it out.
    // The bird then gets 12 + 5 = 17.
    Place("PowerApple", {0.0f, 4.9f, kClingZ - 2.0f});  // near, but lower
    NewPlayer* bird = FlyingBird(kFrom, {12, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return Gone(apple); }, 30));
    EXPECT_NEAR(bird->rigidbody()->velocity.x, 17.0f, 1e-4f);
    EXPECT_EQ(bird->rigidbody()->velocity.y, 0.0f);
}

TEST_F(PowerApples, TheNextAppleIsTheNearestInRangeThatHangsNoLower) {
    struct Case {
        const char* name;
        std::vector<Vector3> others;  // from the apple
        int found;                    // index in others, -1 for none
    };
    const Case cases[] = {
        {"six units away, beyond the range of five", {{6, 0, 0}}, -1},
        {"two away but a tenth lower", {{2, -0.1f, 0}}, -1},
        {"two away at the same height", {{2, 0, 0}}, 0},
        {"the nearer of two higher ones", {{3, 1, 0}, {0, 2, 0}}, 1},
        {"equal distances: the first made", {{0, 2, 0}, {0, 0, 2}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ResetScene();
        auto* apple = Place("PowerApple", {0, 10, -10})->GetComponent<PowerApple>();
        std::vector<PowerApple*> others;
        // Placed in the order listed, which the tie case relies on: both lie 2 units away and
        // index 0 has to win. Offsets are added to a height of 10, so 0 means exactly level.
        for (Vector3 at : c.others) others.push_back(Place("PowerApple", Vector3{0, 10, -10} + at)->GetComponent<PowerApple>());
        PowerApple* found = nullptr;
        EXPECT_EQ(apple->TryFindClosePowerApple(nullptr, found), c.found >= 0);
        EXPECT_EQ(found, c.found >= 0 ? others[static_cast<size_t>(c.found)] : nullptr);
    }
}

}  // namespace
}  // namespace tb::game

/*
 * Flies birds through acorns, eggs and insects and checks what each pickup gives and when it
 * leaves the scene. Every test places the pieces first, launches the bird along +x without
 * gravity, then steps until a weak reference goes empty or a flag is set. Speeds can be compared
 * closely because nothing but the pickup should change them. The coin count lives outside the
 * scene, so tests that read it set it first.
 */
#include "game/climber/EggFollower.h"
#include "game/core/KelPlayerData.h"
#include "game/level_objects/AcornPickup.h"
#include "game/level_objects/Insect.h"
#include "LevelFixture.h"

namespace tb::game {
namespace {

using Pickups = LevelFixture;

// The bird flies along the face (+x) through a piece standing at the origin's x.
constexpr Vector3 kPiece{0.0f, 5.0f, kClingZ};
// Same height and same distance from the face as the piece, 1.5 units short of it, so a flight
// along +x passes straight through.
constexpr Vector3 kFrom{-1.5f, 5.0f, kClingZ};

// The push adds to the speed along the present direction: 12 becomes 13. A bird at rest has no
// direction and stays at 0, though the coin still counts.
TEST_F(Pickups, AnAcornCountsOneCoinAndSpeedsTheBirdUpByOne) {
    struct Case {
        const char* name;
        Vector3 velocity;
        float after;
    };
    const Case cases[] = {
        {"flying at 12", {12, 0, 0}, 13},
        {"at rest", {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ResetScene();
        // The reset clears away the face that SetUp built, and the next bird needs one to pin
        // itself to.
        Face();
        KelPlayerData::setCollectedCoins(0);
        // A resting bird cannot fly to the acorn, so in that case the acorn is put where the bird
        // is.
        Ref<GameObject> acorn = Place("Acorn", c.velocity == Vector3::zero() ? kFrom : kPiece);
        NewPlayer* bird = FlyingBird(kFrom, c.velocity);
        ASSERT_TRUE(StepUntil([&] { return Gone(acorn); }, 30)) << "taken and removed in the same frame";
        EXPECT_EQ(KelPlayerData::collectedCoins(), 1);
        const Vector3 v = bird->rigidbody()->velocity;
        EXPECT_NEAR(v.magnitude(), c.after, 1e-4f);
        if (c.after > 0) {
            EXPECT_NEAR(Vector3::Angle(v, c.velocity), 0.0f, 0.01f) << "the same direction";
        }
    }
}

TEST_F(Pickups, TwoBirdsInOneAcornInTheSameStepCountOneCoin) {
    KelPlayerData::setCollectedCoins(4);
    Ref<GameObject> acorn = Place("Acorn", kPiece);
    NewPlayer* a = FlyingBird({-1.0f, 5.2f, kClingZ}, {10, 0, 0});
    // Making this bird runs a step of its own, in which the first one already flies, so the two do
    // not start exactly level.
    NewPlayer* b = FlyingBird({1.0f, 4.8f, kClingZ}, {-10, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return Gone(acorn); }, 30));
    EXPECT_EQ(KelPlayerData::collectedCoins(), 5);
    // The sum leaves open which bird gets the push: 11 + 10 = 21, while two pushes would give 22
    // and none 20.
    EXPECT_EQ(a->rigidbody()->velocity.magnitude() + b->rigidbody()->velocity.magnitude(), 21.0f)
        << "one of the birds got the push";
}

TEST_F(Pickups, AnEggJoinsTheTailAndOutlivesItsPickup) {
    Ref<GameObject> first = Place("Egg", kPiece);
    Ref<GameObject> second = Place("Egg", {1.5f, 5.0f, kClingZ});
    // Fetched before the flight, because afterwards the egg is no longer a child of its pickup and
    // the pickup itself is gone.
    Ref<EggFollower> egg = first->GetComponentInChildren<EggFollower>();
    NewPlayer* bird = FlyingBird(kFrom, {8, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return Gone(second); }, 60));
    const auto& followers = bird->GetComponentInChildren<PlayerTailController>()->followers;
    ASSERT_EQ(followers.size(), 2u);
    EXPECT_EQ(followers[0].get(), egg.get());
    ASSERT_TRUE(egg);
    EXPECT_EQ(egg->transform()->parent(), nullptr) << "the egg left its pickup for the tail";
    EXPECT_TRUE(Gone(first));
}

TEST_F(Pickups, AnEatenInsectHoldsTheBirdForAMomentThenItFliesOnOneFaster) {
    GameObject* bug = Place("Insect", kPiece);
    // Keeps the insect in the bird's path instead of walking along its markers.
    bug->GetComponent<Insect>()->moveSpeed = 0.0f;
    Ref<GameObject> insect = bug;
    NewPlayer* bird = FlyingBird(kFrom, {20, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return insect->GetComponent<Insect>()->dead(); }, 30));
    const float eatenAt = Time::time();
    EXPECT_EQ(bird->rigidbody()->velocity, Vector3::zero());
    EXPECT_EQ(bug->transform()->childCount(), 2) << "the visible beetle went; its two markers stay";
    ASSERT_TRUE(StepUntil([&] { return bird->rigidbody()->velocity != Vector3::zero(); }, 10));
    // The release is seen only at the end of a step, so the measured pause may be off by one step.
    EXPECT_NEAR(Time::time() - eatenAt, Insect::kEatPause, Time::fixedDeltaTime() + 1e-4f);
    EXPECT_NEAR(bird->rigidbody()->velocity.x, 21.0f, 1e-4f);
    EXPECT_NEAR(bird->rigidbody()->velocity.y, 0.0f, 1e-4f);
    Step();
    EXPECT_TRUE(Gone(insect));
}

}  // namespace
}  // namespace tb::game

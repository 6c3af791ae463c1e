/*
 * Drives a climbing bird through static joystick events and checks how it aims, flings, mounts and
 * drops. A test builds box faces, spawns a bird from a prefab and raises drag, release and tap
 * events. It then advances the engine frame by frame and reads back state, velocity and parenting.
 * The joystick events, the player's own events and its single instance are static, so a test that
 * subscribes also unsubscribes, and a bird has to be gone before another can take its place.
 */
#include <gtest/gtest.h>

#include "game/camera/WallController.h"
#include "game/climber/Player.h"
#include "game/input/KelJoystick.h"
#include "game/level_objects/TargetRing.h"
#include "game/ui/TargetIndicator.h"
#include "platform/anim/Animator.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace tb::game {
namespace {

// The board's front: the bird at z = 0 looks along +z onto it.
constexpr float kBoardZ = 1.0f;

// The earlier climber on a flat board in the screen plane (real physics, one fixed step
// per frame), driven through the joystick's events as a finger would.
class EarlierClimber : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The box is centred at z = 1.25 and 0.5 deep, which puts its front at 1.0. It spans x -10
        // to 10 and y -20 to 20; later tests leave this area to be rid of it.
        Board("Climbable", {0, 0, kBoardZ + 0.25f}, {20, 40, 0.5f});
    }

    // `at` is the box's centre, so the front the bird meets lies at at.z - size.z / 2. The layer
    // decides whether the bird may cling, because the prefab lists climbable and non-climbable
    // layers by name.
    GameObject* Board(const char* layer, Vector3 at, Vector3 size) {
        GameObject* face = GameObject::Create(std::string(layer) + " face");
        face->setLayer(LayerMask::NameToLayer(layer));
        face->transform()->setPosition(at);
        face->AddComponent<BoxCollider>()->setSize(size);
        face->AddComponent<WallController>();
        return face;
    }

    Player* Bird(Vector3 at = {0, 0, 0}) {
        // The prefab is made on the first call only; later birds of the same test reuse it.
        if (!template_)
            template_ = MakePrefab(R"({
          "name": "Bird", "layer": "Player",
          "components": [
            {"type": "SphereCollider", "radius": 0.3},
            {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
            {"type": "Animator", "controller": "Animation/Bird/Bird"},
            {"type": "Player", "animator": ".", "climbableLayer": ["Climbable"],
             "nonClimbableLayer": ["NonClimbable"], "maxForce": 20, "minForce": 6}]
        })",
                                   "test-earlier-bird.json");
        GameObject* go = Instantiate(template_, at, Quaternion::identity());
        // A failed spawn reports the last log line as its cause.
        EXPECT_NE(go, nullptr) << (log.lines().empty() ? "" : log.lines().back().text);
        Step();
        return go ? go->GetComponent<Player>() : nullptr;
    }

    // The bird aims opposite to the drag: pulling down by 0.4 aims up by 0.4.
    void Drag(Vector2 axis) { KelJoystick::PointerDragEvent.Invoke(axis); }
    void Release() { KelJoystick::PointerUpEvent.Invoke(); }
    void Tap() { KelJoystick::PointerDownEvent.Invoke(); }
    void Step(int frames = 1) {
        // One frame lasts one fixed step of 0.02 s, so 70 frames are 1.4 s.
        for (int i = 0; i < frames; ++i) engine->Frame(Time::fixedDeltaTime());
    }
    static bool Shot(Player* p) { return p->animator->GetBool(Animator::StringToHash("shoot")); }

    // Null until Bird() has run, so a test that instantiates it directly must call Bird() first.
    const Prefab* template_ = nullptr;
};

TEST_F(EarlierClimber, OnlyTheFirstBirdStays) {
    Player* first = Bird();
    // A Ref, because the next Step destroys this bird and the handle must then read as false.
    Ref<GameObject> second = Instantiate(template_, {3, 0, 0}, Quaternion::identity());
    ASSERT_TRUE(second);
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(Player::instance.peek(), first);
    ASSERT_NE(first->climbTarget(), nullptr);
    EXPECT_EQ(first->climbTarget()->name(), "Climb Target");
}

// The fling has no minimum: every release lets go; only a strength above 4 plays `shoot`.
TEST_F(EarlierClimber, AReleaseFlingsWithTheAimAndShootsOnlyAboveFour) {
    struct Case {
        Vector2 drag;
        float impulse;  // maxForce x min(|aim|, 1)
        bool shoot;
    };
    // With maxForce 20, a pull of 0.15 gives 3 and stays quiet, 0.25 gives 5 and shoots, and 2.0
    // is capped at 20. The prefab's minForce of 6 holds none of them back.
    const Case cases[] = {
        {{0, 0}, 0.0f, false}, {{0, -0.15f}, 3.0f, false}, {{0, -0.25f}, 5.0f, true}, {{0, -2.0f}, 20.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.impulse);
        Player* bird = Bird();
        int shots = 0;
        Player::OnUpdateShoot.Subscribe(this, 1, [&](Vector3, float) { ++shots; });
        Drag({0, 0.5f});  // a first aim; the next drag replaces it
        Drag(c.drag);
        Release();
        EXPECT_EQ(bird->_state(), Player::State::Jumping);
        EXPECT_FALSE(bird->rigidbody->isKinematic);
        EXPECT_EQ(shots, 1);
        EXPECT_EQ(Shot(bird), c.shoot);
        const Vector3 v = bird->rigidbody->velocity;
        // The impulse is the strength along the aim itself, whose length is not capped.
        EXPECT_NEAR(v.y * bird->rigidbody->mass, c.impulse * -c.drag.y, 1e-3f);
        EXPECT_EQ(v.z, 0.0f) << "the fling stays in the screen plane";
        EXPECT_EQ(bird->climbTarget()->transform()->parent(), bird->transform());
        // The handler captures this round's `shots` by reference, so it must go before that
        // variable does.
        Player::OnUpdateShoot.UnsubscribeAll(this);
        // A bird spawned beside a living one is removed, so this one has to be gone before the
        // next round.
        Object::Destroy(bird->gameObject());
        Step();
    }
}

TEST_F(EarlierClimber, AimingTurnsTheBirdInTheScreenPlaneAndTellsTheCamera) {
    Player* bird = Bird();
    Vector3 told{};
    float tension = 0;
    Player::OnUpdateAiming.Subscribe(this, 1, [&](Vector3 d, float t) { told = d, tension = t; });
    Drag({0.3f, -0.4f});
    EXPECT_EQ(told, Vector3(-0.3f, 0.4f, 0.0f));
    // The tension is the aim's length: 0.3 and 0.4 give 0.5.
    EXPECT_NEAR(tension, 0.5f, 1e-6f);
    EXPECT_EQ(bird->aimingDirection(), Vector2(-0.3f, 0.4f));
    EXPECT_NEAR(bird->transform()->forward().z, 1.0f, 1e-5f) << "still facing the board";
    Player::OnUpdateAiming.UnsubscribeAll(this);
}

TEST_F(EarlierClimber, ATapInFlightClingsToTheFaceAheadAndRidesWithIt) {
    // This face's front is at z = 0.25, ahead of the board's at 1.0, so it is the one the tap
    // finds.
    GameObject* mover = Board("Climbable", {0, 10, kBoardZ - 0.5f}, {4, 4, 0.5f});
    // Starting at z = -0.5 keeps the 0.3 sphere clear of the mover's front.
    Player* bird = Bird({0, 10, -0.5f});
    Drag({0, -0.1f});
    Release();
    // No frame runs between release and tap, so the bird is still where it was spawned.
    Tap();
    EXPECT_EQ(bird->_state(), Player::State::Climbing);
    EXPECT_TRUE(bird->rigidbody->isKinematic);
    Step();
    EXPECT_EQ(bird->climbTarget()->transform()->parent(), mover->transform());
    EXPECT_EQ(bird->lastMountedWall.get(), mover->GetComponent<WallController>());
    const Vector3 before = bird->transform()->position();
    // Ten moves of 0.2 carry the face 2.0 along x, and the bird must follow by as much.
    for (int i = 1; i <= 10; ++i) {
        mover->transform()->setPosition({0.2f * i, 10, kBoardZ - 0.5f});
        Step();
    }
    EXPECT_NEAR(bird->transform()->position().x, before.x + 2.0f, 1e-4f);
    EXPECT_NEAR(bird->transform()->position().y, before.y, 1e-4f);
}

// Without a minimum pull, the release of the tap that made the bird cling would fling
// it off the face again at once.
TEST_F(EarlierClimber, TheReleaseOfAMountingTapLeavesTheBirdClinging) {
    Player* bird = Bird();
    // A release without a drag flings with no strength, which is still enough to enter Jumping, so
    // that the tap can mount.
    Release();
    Tap();
    ASSERT_EQ(bird->_state(), Player::State::Climbing);
    Release();
    EXPECT_EQ(bird->_state(), Player::State::Climbing);
    EXPECT_TRUE(bird->rigidbody->isKinematic);
    Drag({0, -1});
    Release();
    EXPECT_EQ(bird->_state(), Player::State::Jumping) << "the next pull flings as ever";
}

TEST_F(EarlierClimber, AMountOnARingRatesItPerfectAndTakesTheRing) {
    // The ring's box runs from z = 0.8 back to the board at 1.0, centred straight ahead of the
    // bird, hence the perfect rating.
    GameObject* ring = Board("Climbable", {0, 0, kBoardZ - 0.1f}, {1, 1, 0.2f});
    ring->AddComponent<TargetRing>();
    Player* bird = Bird();
    Release();
    Tap();
    EXPECT_FALSE(ring->activeSelf());
    GameObject* shown = GameObject::Find("TargetHitIndicator");
    ASSERT_NE(shown, nullptr) << "a TargetHitIndicator is shown";
    TargetIndicator* rating = shown->GetComponent<TargetIndicator>();
    ASSERT_TRUE(rating && rating->_tmpText);
    EXPECT_EQ(rating->_tmpText->text, rating->perfectText);
    EXPECT_EQ(bird->_state(), Player::State::Climbing);
    Ref<GameObject> kept = shown;
    Step(70);  // 1.4 s
    EXPECT_TRUE(kept) << "shown for a moment";
    // 80 frames make 1.6 s, just past the 1.5 s the rating stays.
    Step(10);
    EXPECT_FALSE(kept) << "and gone after a second and a half";
}

TEST_F(EarlierClimber, AFailedMountHangsThenDropsWithNoSpeed) {
    // The climbable board ends at y = 20, so at y = 30 only this face lies ahead.
    Board("NonClimbable", {0, 30, kBoardZ - 0.5f}, {4, 4, 0.5f});
    Player* bird = Bird();
    // Flight is set up by hand rather than flung, which gives an exact position and a known speed
    // for the failed mount to cancel.
    bird->set_state(Player::State::Jumping);
    bird->rigidbody->isKinematic = false;
    bird->rigidbody->useGravity = true;
    bird->transform()->setPosition({0, 30, 0});
    bird->rigidbody->velocity = {3, 1, 0};
    Tap();
    EXPECT_TRUE(bird->rigidbody->isKinematic);
    EXPECT_TRUE(bird->failedMountRunning());
    EXPECT_EQ(bird->_state(), Player::State::Jumping);
    Step(14);  // 0.28 s
    EXPECT_TRUE(bird->rigidbody->isKinematic) << "still hanging";
    EXPECT_NEAR(bird->transform()->position().y, 30.0f, 1e-4f);
    Step(2);  // past 0.3 s
    EXPECT_FALSE(bird->rigidbody->isKinematic);
    // The bound of about 0.39 is two steps of gravity, far below the speed of over 3 it had before
    // the tap.
    EXPECT_LE(bird->rigidbody->velocity.magnitude(), 9.81f * 0.02f * 2.0f) << "dropped from rest";
    EXPECT_NEAR(bird->rigidbody->velocity.x, 0.0f, 1e-5f);
    EXPECT_EQ(bird->_state(), Player::State::Jumping);
    // 71 frames after the tap are 1.42 s, past the 0.3 s hang and the second that follows.
    Step(55);
    EXPECT_FALSE(bird->failedMountRunning()) << "done a second later";
}

TEST_F(EarlierClimber, InFlightTheBirdIsPulledTowardsItsFacesCentreAndNothingEntersCornering) {
    Player* bird = Bird({0, 0, 0});
    bird->set_state(Player::State::Jumping);
    bird->rigidbody->isKinematic = false;
    bird->transform()->setPosition({30, 50, 0});  // no face ahead
    // There is no sideways speed to begin with, so a negative x after one frame can come only from
    // the pull.
    bird->rigidbody->velocity = {0, 1, 0};
    Step();
    EXPECT_LT(bird->rigidbody->velocity.x, 0.0f) << "towards the centre point at the origin";
    EXPECT_EQ(bird->rigidbody->velocity.z, 0.0f) << "the pull is horizontal and the bird is level with it";
    EXPECT_EQ(bird->rigidbody->drag, 1.0f);
    bird->set_state(Player::State::Cornering);
    bird->transform()->setPosition({0, 0, 0});
    bird->rigidbody->velocity = {0, 0, 5};
    // At speed 5 the sphere has 0.7 to cover to the board, so 20 frames, or 0.4 s, leave time to
    // reach it.
    Step(20);
    EXPECT_EQ(bird->_state(), Player::State::Jumping);
}

}  // namespace
}  // namespace tb::game

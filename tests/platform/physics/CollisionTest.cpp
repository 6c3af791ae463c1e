#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/core/Ref.h"

namespace tb {
namespace {

class Collisions : public test::PhysicsTest {
protected:
    // A ball of radius 0.5 dropped from 2 units above a floor whose top is at y = 0.
    void DropBall() {
        floor = StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
        ball = Ball("Ball", {0, 2, 0}, 0.5f, true);
        atFloor = Record(floor);
        atBall = Record(ball);
    }
    GameObject* floor = nullptr;
    Rigidbody* ball = nullptr;
    test::PhysicsRecorder* atFloor = nullptr;
    test::PhysicsRecorder* atBall = nullptr;
};

TEST_F(Collisions, BothSidesHearOneEnterWithNormalsTowardsThemAndTheImpactVelocity) {
    DropBall();
    Step(100);  // falls for about half a second, then rests
    EXPECT_EQ(atBall->events, std::vector<std::string>{"collide Floor"});
    EXPECT_EQ(atFloor->events, std::vector<std::string>{"collide Ball"});
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);

    // The ball sees the static floor: no body, normal up (from the floor to the ball),
    // and its own fall as relative velocity: about sqrt(2 g 1.5) = 5.4 downwards.
    const Collision& b = atBall->last;
    EXPECT_EQ(b.gameObject, floor);
    EXPECT_EQ(b.collider, floor->GetComponent<BoxCollider>());
    EXPECT_EQ(b.rigidbody, nullptr);
    EXPECT_EQ(b.transform, floor->transform());
    ASSERT_GT(b.contactCount(), 0);
    EXPECT_NEAR(b.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(b.GetContact(0).point.y, 0.0f, 0.1f);
    EXPECT_EQ(b.GetContact(0).thisCollider, ball->GetComponent<SphereCollider>());
    EXPECT_NEAR(b.relativeVelocity.y, -std::sqrt(2 * 9.81f * 1.5f), 0.35f);

    // The floor sees the ball and its body, with everything turned round.
    const Collision& f = atFloor->last;
    EXPECT_EQ(f.gameObject, ball->gameObject());
    EXPECT_EQ(f.rigidbody, ball);
    ASSERT_EQ(f.contactCount(), b.contactCount());
    EXPECT_NEAR(f.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(f.GetContact(0).otherCollider, ball->GetComponent<SphereCollider>());
    EXPECT_EQ(f.relativeVelocity, -b.relativeVelocity);
}

TEST_F(Collisions, ACallbackThatDestroysTheOtherObjectIsSafeAndTheObjectGoesAtTheEndOfTheFrame) {
    DropBall();
    Ref<GameObject> floorRef = floor;
    bool stillThereInCallback = false;
    atBall->onCollision = [&](const Collision& c) {
        Object::Destroy(c.gameObject);
        stillThereInCallback = floorRef.get() != nullptr;
    };
    // The floor destroys itself too, from its side of the same pair: a second mark is harmless.
    atFloor->onCollision = [this](const Collision&) { Object::Destroy(floor); };
    int frames = 0;
    while (!atBall->Count("collide Floor") && frames < 100) Step(), ++frames;
    ASSERT_LT(frames, 100);
    EXPECT_TRUE(stillThereInCallback);
    EXPECT_EQ(floorRef.get(), nullptr) << "gone once its frame has ended";
    // Nothing holds the ball up any more.
    Step(60);
    EXPECT_LT(ball->position().y, -1.0f);
    EXPECT_EQ(atBall->Count("collide Floor"), 1);
}

TEST_F(Collisions, ACallbackMayChangeTheVelocity) {
    DropBall();
    atBall->onCollision = [this](const Collision&) { ball->velocity = {0, 5, 0}; };
    int frames = 0;
    while (!atBall->Count("collide Floor") && frames < 100) Step(), ++frames;
    const float y = ball->position().y;
    Step(5);
    EXPECT_GT(ball->position().y, y + 0.3f) << "bounced by the callback";
}

TEST_F(Collisions, KinematicAgainstStaticTouchesNothing) {
    DropBall();
    ball->isKinematic = true;
    ball->transform()->setPosition({0, 0.2f, 0});  // into the floor
    Step(5);
    EXPECT_TRUE(atBall->events.empty());
    EXPECT_TRUE(atFloor->events.empty());
    EXPECT_EQ(ball->position().y, 0.2f) << "a kinematic body is not pushed";
}

// Debris and Player do not collide in the project settings.
TEST_F(Collisions, LayersThatTheMatrixKeepsApartPassThroughEachOther) {
    const int debris = LayerMask::NameToLayer("Debris");
    const int player = LayerMask::NameToLayer("Player");
    ASSERT_GE(debris, 0);
    ASSERT_GE(player, 0);
    StaticBox("PlayerFloor", {0, -0.5f, 0}, {4, 1, 4}, player);
    StaticBox("DefaultFloor", {10, -0.5f, 0}, {4, 1, 4});
    Rigidbody* throughPlayer = Ball("Piece", {0, 1, 0}, 0.25f, true, debris);
    Rigidbody* onDefault = Ball("Piece2", {10, 1, 0}, 0.25f, true, debris);
    Step(60);
    EXPECT_LT(throughPlayer->position().y, -1.0f);
    EXPECT_NEAR(onDefault->position().y, 0.25f, 0.05f);

    // A floor moved to another layer at run time is filtered again.
    GameObject* floor = GameObject::Find("PlayerFloor");
    floor->setLayer(0);
    Rigidbody* landing = Ball("Piece3", {0, 1, 0}, 0.25f, true, debris);
    Step(60);
    EXPECT_NEAR(landing->position().y, 0.25f, 0.05f);

    // Changed at run time, the matrix applies to bodies already in the world.
    Physics::IgnoreLayerCollision(debris, 0, true);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, debris));
    Step(60);
    EXPECT_LT(onDefault->position().y, -1.0f);
    Physics::IgnoreLayerCollision(debris, 0, false);
}

}  // namespace
}  // namespace tb

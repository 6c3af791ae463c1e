/*
 * Checks how a rigid body's fields and force calls turn into motion, one fixed step of 0.02 s at a
 * time. Balls are placed through the fixture, their velocity, drag, mass or constraints are
 * written, Step runs the simulation, and velocity and position are compared with figures worked
 * out by hand. Tests that loop over cases reset the scene at the start of each round, so each
 * round works on a body of its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace tb {
namespace {

class Bodies : public test::PhysicsTest {};

TEST_F(Bodies, DragSlowsEachStepByTheEngineFormulaNotBulletsDamping) {
    for (float drag : {0.0f, 1.0f, 5.0f}) {
        SCOPED_TRACE(drag);
        engine->ResetScene();
        Rigidbody* body = Ball("Ball", {0, 0, 0}, 0.5f);
        body->drag = drag;
        body->velocity = {10, 0, 0};
        Step(10);
        float expected = 10.0f, travelled = 0.0f;
        for (int i = 0; i < 10; ++i) {
            // Velocity is divided first and the position then moves with the slowed value, so
            // swapping these two lines would give another distance. With drag 5 the divisor is 1 +
            // 5 * 0.02 = 1.1, so the first step leaves 9.09 and travels 0.182.
            expected = expected / (1.0f + drag * Time::fixedDeltaTime());
            travelled += expected * Time::fixedDeltaTime();
        }
        EXPECT_FLOAT_EQ(body->velocity.x, expected);
        EXPECT_NEAR(body->position().x, travelled, 1e-4f);
    }
}

TEST_F(Bodies, GravityActsOnlyWhenUsedAndFollowsTheSetting) {
    Rigidbody* falling = Ball("Falling", {0, 0, 0}, 0.5f, true);
    Rigidbody* floating = Ball("Floating", {5, 0, 0}, 0.5f, false);
    Step(10);
    EXPECT_NEAR(falling->velocity.y, -9.81f * 0.2f, 1e-4f);
    EXPECT_EQ(floating->velocity, Vector3::zero());
    EXPECT_EQ(floating->position().y, 0.0f);
    Physics::setGravity({0, 0, 2});
    Step(10);
    // Ten more steps under the new setting add 2 * 0.2 = 0.4 along z. The fall gathered earlier,
    // -1.962 along y, has to remain, because changing gravity alters only what later steps add.
    EXPECT_NEAR(falling->velocity.z, 0.4f, 1e-4f);
    EXPECT_NEAR(falling->velocity.y, -9.81f * 0.2f, 1e-4f);
}

TEST_F(Bodies, ForceModesChangeTheVelocityAtOnceOrOverTheNextStep) {
    struct Case {
        ForceMode mode;
        float atOnce, afterStep;  // for (4, 0, 0) on a body of mass 2
    };
    const float dt = 0.02f;
    // Force gives 4 / 2 * 0.02 = 0.04 and Impulse 4 / 2 = 2, both divided by the mass;
    // Acceleration gives 4 * 0.02 = 0.08 and VelocityChange 4, whatever the mass.
    const Case cases[] = {
        {ForceMode::Force, 0.0f, 4.0f / 2.0f * dt},
        {ForceMode::Acceleration, 0.0f, 4.0f * dt},
        {ForceMode::Impulse, 2.0f, 2.0f},
        {ForceMode::VelocityChange, 4.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        engine->ResetScene();
        Rigidbody* body = Ball("Ball", {0, 0, 0}, 0.5f);
        body->mass = 2.0f;
        body->AddForce({4, 0, 0}, c.mode);
        EXPECT_FLOAT_EQ(body->velocity.x, c.atOnce);
        Step();
        EXPECT_NEAR(body->velocity.x, c.afterStep, 1e-6f);
        // No force is added before this second step, so one held over from the first would double
        // 0.04 to 0.08.
        Step();
        EXPECT_NEAR(body->velocity.x, c.afterStep, 1e-6f) << "continuous modes last one step";
    }
    // A kinematic body is moved by nobody but its owner.
    Rigidbody* held = Ball("Held", {0, 5, 0}, 0.5f);
    held->isKinematic = true;
    held->AddForce({4, 0, 0}, ForceMode::Impulse);
    held->AddForce({4, 0, 0});
    Step();
    EXPECT_EQ(held->velocity, Vector3::zero());
    EXPECT_EQ(held->position(), Vector3(0, 5, 0));
}

// A ball of radius 0.5 and mass 1 at x = 3; explosions of strength 100 at the origin.
// The nearest point of the ball is 2.5 from the centre.
TEST_F(Bodies, AnExplosionPushesAwayFromItsCentreWithStrengthFallingOffToItsRadius) {
    const float s = std::sqrt(0.5f);
    struct Case {
        const char* name;
        float radius, upwards;
        ForceMode mode;
        Vector3 velocity;
    };
    // Within a radius of 10 the strength is 100 * (1 - 2.5 / 10) = 75. With upwards 2.5 the push
    // is aimed from (0, -2.5, 0) through the nearest point (2.5, 0, 0), which is 45 degrees, while
    // the falloff still uses the distance of 2.5 from the real centre, so x and y each get 75 *
    // 0.7071 = 53.03.
    const Case cases[] = {
        {"falls off linearly", 10.0f, 0.0f, ForceMode::Impulse, {75, 0, 0}},
        {"outside the radius", 2.0f, 0.0f, ForceMode::Impulse, {0, 0, 0}},
        {"radius 0 is everywhere", 0.0f, 0.0f, ForceMode::Impulse, {100, 0, 0}},
        {"lowered centre lifts", 10.0f, 2.5f, ForceMode::Impulse, {75 * s, 75 * s, 0}},
        {"as a force over one step", 10.0f, 0.0f, ForceMode::Force, {75 * 0.02f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ResetScene();
        Rigidbody* body = Ball("Ball", {3, 0, 0}, 0.5f);
        body->angularDrag = 0.0f;
        body->AddExplosionForce(100.0f, {0, 0, 0}, c.radius, c.upwards, c.mode);
        Step();
        EXPECT_NEAR(body->velocity.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(body->velocity.y, c.velocity.y, 1e-3f);
        EXPECT_NEAR(body->velocity.z, c.velocity.z, 1e-3f);
    }
    // A body just enabled (the piece of a wall that bursts) is pushed the same way.
    engine->ResetScene();
    Rigidbody* piece = Ball("Piece", {0, 0, 3}, 0.5f);
    piece->gameObject()->SetActive(false);
    Step();
    piece->gameObject()->SetActive(true);
    piece->AddExplosionForce(100.0f, {0, 0, 0}, 10.0f, 0.0f, ForceMode::Impulse);
    // Read without a Step in between: the impulse has to reach a body switched on a moment ago,
    // before the simulation runs again.
    EXPECT_NEAR(piece->velocity.z, 75.0f, 1e-3f);
}

// A solid ball of radius 0.5 and mass 2 has I = 2/5 m r^2 = 0.2 about every axis.
TEST_F(Bodies, ARelativeTorqueImpulseSpinsAboutTheBodysOwnAxis) {
    Rigidbody* body = Ball("Ball", {0, 0, 0}, 0.5f);
    body->mass = 2.0f;
    body->angularDrag = 0.0f;
    body->transform()->setRotation(Quaternion::Euler(0, 90, 0));  // its forward is the world's right
    Step();
    body->AddRelativeTorque({0, 0, 1}, ForceMode::Impulse);
    // Turned by 90 degrees about y, the local axis (0, 0, 1) points along the world's x, so the
    // impulse of 1 gives 1 / 0.2 = 5 rad/s there and nothing about z.
    EXPECT_NEAR(body->angularVelocity.x, 5.0f, 1e-3f);
    EXPECT_NEAR(body->angularVelocity.z, 0.0f, 1e-3f);
    EXPECT_NEAR(body->inertiaTensor().x, 0.2f, 1e-4f);
    Step();
    EXPECT_NEAR(body->angularVelocity.x, 5.0f, 1e-3f);
    // 5 rad/s for one step: 0.1 rad about the world's x axis.
    const Quaternion expected = Quaternion::AngleAxis(0.1f * Mathf::Rad2Deg, {1, 0, 0}) * Quaternion::Euler(0, 90, 0);
    EXPECT_LT(Quaternion::Angle(body->rotation(), expected), 0.05f);
}

TEST_F(Bodies, ConstraintsFreezeTheirAxes) {
    Rigidbody* body = Ball("Ball", {0, 0, 0}, 0.5f, true);
    body->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    body->velocity = {1, 3, 0};
    body->AddTorque({0, 0, 1}, ForceMode::VelocityChange);
    Step(10);
    EXPECT_EQ(body->position().y, 0.0f);
    EXPECT_NEAR(body->position().x, 0.2f, 1e-4f);
    EXPECT_EQ(body->angularVelocity, Vector3::zero());
    EXPECT_EQ(body->rotation(), Quaternion::identity());
}

TEST_F(Bodies, KinematicBodiesFollowTheirTransformAndPushDynamicOnesWhenMoved) {
    StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* pusher = Ball("Pusher", {-2, 0.5f, 0}, 0.5f);
    pusher->isKinematic = true;
    Rigidbody* pushed = Ball("Pushed", {0, 0.5f, 0}, 0.5f, true);
    for (int i = 0; i < 50; ++i) {
        // The target is set anew before each step, 0.05 further on, so the pusher goes from -2 to
        // 0.5 in 50 steps. Balls that just touch have centres 1 apart, which would put the other
        // one at 1.5; the limit of 1.2 below allows for some overlap.
        pusher->MovePosition(pusher->position() + Vector3(0.05f, 0, 0));
        Step();
    }
    EXPECT_NEAR(pusher->position().x, 0.5f, 1e-4f);
    EXPECT_GT(pushed->position().x, 1.2f) << "pushed ahead of the kinematic body";
    // Teleported by its transform, a dynamic body carries on from there.
    pushed->transform()->setPosition({5, 3, 0});
    Step();
    EXPECT_NEAR(pushed->position().y, 3.0f, 0.05f);
    EXPECT_GT(pushed->position().x, 5.0f - 1e-3f);
}

// The bird's flight: kinematic while clinging, dynamic from the fling, kinematic again.
TEST_F(Bodies, SwitchingKinematicKeepsTheVelocityFieldsAsWritten) {
    Rigidbody* bird = Ball("Bird", {0, 5, 0}, 0.25f, true);
    bird->isKinematic = true;
    Step(5);
    EXPECT_EQ(bird->position(), Vector3(0, 5, 0));
    bird->isKinematic = false;
    bird->AddForce({0, 0, 10}, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(bird->velocity.z, 10.0f, 1e-4f);
    EXPECT_NEAR(bird->position().z, 0.2f, 1e-4f);
    // The speed is cleared by hand because becoming kinematic does not do it; a 10 left in the
    // field would still be there on release.
    bird->velocity = Vector3::zero();
    bird->isKinematic = true;
    const Vector3 held = bird->position();
    Step(5);
    EXPECT_EQ(bird->position(), held);
    bird->isKinematic = false;
    Step();
    EXPECT_NEAR(bird->velocity.y, -9.81f * 0.02f, 1e-4f) << "drops from rest";
}

}  // namespace
}  // namespace tb

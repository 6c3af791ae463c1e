#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace tb {
namespace {

class ContinuousCollision : public test::PhysicsTest {};

struct FlingCase {
    const char* name;
    CollisionDetectionMode mode;
    bool stops;
};

// A 0.25-radius bird flung at 80 units per second moves 1.6 units a step, more than
// its own width plus a 0.5-thick wall: only the sweep keeps it on this side.
TEST_F(ContinuousCollision, FastSphereStopsAtAThinStaticBoxOnlyWhenSwept) {
    const FlingCase cases[] = {
        {"continuous", CollisionDetectionMode::Continuous, true},
        {"continuous dynamic", CollisionDetectionMode::ContinuousDynamic, true},
        {"discrete passes through", CollisionDetectionMode::Discrete, false},
    };
    for (const FlingCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ResetScene();
        StaticBox("Wall", {0, 0, 0}, {0.5f, 10, 10});
        // Started where no discrete step lands on the wall.
        Rigidbody* bird = Ball("Bird", {-5.5f, 0, 0}, 0.25f);
        bird->collisionDetectionMode = c.mode;
        bird->velocity = {80, 0, 0};
        Step(20);
        const float x = bird->position().x;
        if (c.stops) {
            EXPECT_LE(x, -0.25f - 0.25f + 0.02f) << "the sphere went into or through the wall";
            EXPECT_GT(x, -1.0f) << "the sphere should rest against the wall";
            EXPECT_LT(bird->velocity.x, 1.0f);
        } else {
            EXPECT_GT(x, 0.5f);
        }
    }
}

}  // namespace
}  // namespace tb

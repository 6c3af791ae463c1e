/*
 * Checks the rotation maths in two ways: a rotation is applied to known vectors and the result
 * compared within a tolerance, or it is turned back into angles and compared with what went in.
 * One test compares raw bits instead, because there a rounding difference counts as a failure. The
 * tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/Expect.h"

#include "platform/core/Quaternion.h"

namespace tb {
namespace {

using test::ExpectNear;

struct EulerCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// Known images of the axes under Euler rotations applied Z, then X, then Y.
TEST(Quaternion, EulerRotatesAxesAsTheLeftHandedWorldExpects) {
    const EulerCase cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        // Z first: right -> up; then X 90: up -> forward; then Y 90: forward -> right.
        {{90, 90, 90}, Vector3::right(), Vector3::right()},
        // X first tilts forward down, then Y turns the down vector not at all.
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
        {{0, 180, 0}, Vector3::right(), Vector3::left()},
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

// Recorded runs replay frame for frame only while Euler gives the same bits it always
// gave: the product of the three AngleAxis turns, signed zeros included.
TEST(Quaternion, EulerIsTheProductOfItsAxisTurnsToTheBit) {
    // Negative zeros and tiny angles are listed because a shortcut that skips a zero turn could
    // change the sign of a zero in the product.
    const Vector3 angles[] = {{0, 0, 0},     {-0.0f, 0, 0},   {0, -0.0f, -0.0f}, {0, 1.5f, 0},
                              {0, -1.5f, 0}, {30, 0, -0.0f},  {0, 0, 250},       {12.5f, -33, 71},
                              {-90, 90, 180}, {1e-30f, 0, -1e-30f}};
    for (Vector3 a : angles) {
        const Quaternion expected = Quaternion::AngleAxis(a.y, Vector3::up()) *
                                    Quaternion::AngleAxis(a.x, Vector3::right()) *
                                    Quaternion::AngleAxis(a.z, Vector3::forward());
        const Quaternion q = Quaternion::Euler(a);
        // Comparing floats with == treats 0 and -0 as equal, so only a byte comparison can see the
        // difference.
        EXPECT_EQ(std::memcmp(&q, &expected, sizeof q), 0) << a.x << " " << a.y << " " << a.z;
    }
}

TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    // X stays within 90 degrees of level (300 is -60), because past that a second set of angles
    // describes the same rotation and the round trip would have two right answers.
    const Vector3 angles[] = {{10, 20, 30}, {350, 45, 5}, {80, 270, 120}, {0, 0, 0}, {300, 359, 1}};
    for (Vector3 a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << "," << a.y << "," << a.z);
        ExpectNear(Quaternion::Euler(a).eulerAngles(), a, 2e-3f);
    }
    ExpectNear(Quaternion::Euler(0, -90, 0).eulerAngles(), {0, 270, 0}, 2e-3f);
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUp) {
    Quaternion q = Quaternion::LookRotation(Vector3{1, 0, 0});
    ExpectNear(q * Vector3::forward(), Vector3::right());
    ExpectNear(q * Vector3::up(), Vector3::up());
    ExpectNear(q.eulerAngles(), {0, 90, 0}, 1e-3f);

    Quaternion down = Quaternion::LookRotation(Vector3{0, -1, 1});
    ExpectNear(down.eulerAngles(), {45, 0, 0}, 1e-3f);
    // A zero vector has no direction to look in; identity is the agreed answer.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, FromToRotationMapsFromOntoTo) {
    // The forward and back pair is the hard one: opposite vectors have a zero cross product, so
    // the turning axis must come from elsewhere. The last pair is not of unit length, hence the
    // normalizing below.
    const std::pair<Vector3, Vector3> pairs[] = {
        {Vector3::forward(), Vector3::right()}, {Vector3::up(), Vector3{1, 1, 0}},
        {Vector3::forward(), Vector3::back()}, {Vector3{1, 2, 3}, Vector3{-3, 0.5f, 2}}};
    for (auto [from, to] : pairs) {
        ExpectNear(Quaternion::FromToRotation(from, to) * from.normalized(), to.normalized());
    }
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::FromToRotation(Vector3::up(), Vector3::right())),
                90.0f, 1e-3f);
}

TEST(Mathf, AngleHelpersTakeTheShortWay) {
    // -170 - 170 is -340, and adding a full turn gives 20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(170, -170), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(-170, 170), -20);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Halves go to the even neighbour: 2.5 down to 2, 3.5 up to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90);
}

}  // namespace
}  // namespace tb

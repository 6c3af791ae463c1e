/*
 * Checks the geometry helpers against cases small enough to work out by hand: angles and headings,
 * segments and areas, moving circles, a ball against a pole, and rotations built as quaternions.
 * Collision results carry a flag beside the time or position, and the tests read both, because the
 * other fields are filled in on a miss too. Values that pass through trigonometry are mostly
 * compared with a tolerance. Exact comparison is kept for cases where the single-precision result
 * itself is pinned.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/KelMath.h"
#include "game/core/QuaternionHelper.h"

namespace tb::game {
namespace {

// cos 90° in single precision.
constexpr float kCos90 = -4.37113883e-08f;

// Comparing by component makes a failure show which axis is off.
void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Without upIsZero the angle runs counter-clockwise from the right, from 0 up to but not including
// 360. With it, the result is 90 minus that angle and is not wrapped: (1, −1) is 315 one way and
// 90 − 315 = −225 the other, not 135.
TEST(KelMath, GetAngleMeasuresCounterClockwiseOrClockwiseFromUp) {
    struct Case {
        float dx, dy;
        bool upIsZero;
        float angle;
    };
    const Case cases[] = {
        {0, 0, false, 270},  // no direction counts as down
        {0, 1, false, 90},   {0, -1, false, 270}, {1, 0, false, 0},     {-1, 0, false, 180},
        {1, 1, false, 45},   {-1, 1, false, 135}, {-1, -1, false, 225}, {1, -1, false, 315},
        {0, 1, true, 0},     {1, 0, true, 90},    {-1, 0, true, -90},   {0, -1, true, -180},
        {-1, 1, true, -45},  {1, -1, true, -225},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KelMath::GetAngle(c.dx, c.dy, c.upIsZero), c.angle, 1e-4f)
            << "GetAngle(" << c.dx << ", " << c.dy << ", " << c.upIsZero << ")";
}

// The range excludes −180 and includes 180, so both spellings of a half turn come out as 180. An
// angle of 190 becomes 190 − 360 = −170.
TEST(KelMath, FixAngleBringsAnglesIntoTheHalfOpenRange) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {
        {540, 180}, {-180, 180}, {180, 180}, {190, -170}, {-190, 170}, {720, 0}, {-540, 180}, {45.5f, 45.5f},
        // Far beyond one turn: 1e10 is 27777777 turns and 280 degrees.
        {1e10f, -80},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(KelMath::FixAngle(c.in), c.out) << "FixAngle(" << c.in << ")";
    // Subtracting 360 at a time would never finish here.
    EXPECT_TRUE(std::isnan(KelMath::FixAngle(INFINITY)));
    // Non-finite input comes back as NaN, so a caller that may pass it has to check the result.
    EXPECT_TRUE(std::isnan(KelMath::FixAngle(-INFINITY)));
    EXPECT_TRUE(std::isnan(KelMath::FixAngle(NAN)));
}

TEST(KelMath, PerpendicularTurnsTheHorizontalPartAQuarterTurn) {
    // Exactly (x·c − z, 0, x + z·c) with c = cos 90° in single precision.
    Vector3 p = KelMath::Perpendicular({1, 5, 0});
    // The height of 5 is dropped, and x holds nothing but the rounding left in the cosine.
    // Replacing the cosine by a plain 0 would fail here.
    EXPECT_EQ(p.x, kCos90);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.z, 1.0f);
    p = KelMath::Perpendicular({0, -3, 1});
    EXPECT_EQ(p.x, -1.0f);
    EXPECT_EQ(p.z, kCos90);
    p = KelMath::Perpendicular({2, 7, 3});
    EXPECT_EQ(p.x, 2.0f * kCos90 - 3.0f);
    EXPECT_EQ(p.z, 2.0f + 3.0f * kCos90);
    EXPECT_EQ(KelMath::Perpendicular(Vector2{2, 3}), (Vector2{-3, 2}));
}

// Headings start at +z and grow towards +x, from 0 up to 360, whatever the height. The angle
// arguments are in degrees.
TEST(KelMath, HeadingsAndRotations) {
    EXPECT_NEAR(KelMath::GetAngleY({0, 4, 1}), 0.0f, 1e-4f);
    EXPECT_NEAR(KelMath::GetAngleY({1, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(KelMath::GetAngleY({0, 0, -2}), 180.0f, 1e-4f);
    EXPECT_NEAR(KelMath::GetAngleY({-1, 0, 0}), 270.0f, 1e-4f);
    Vector2 r = KelMath::RotateVector(Vector2{1, 0}, 90.0f);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    // The 3D form turns about the vertical axis, so y keeps its 2.
    ExpectNear(KelMath::RotateVector(Vector3{1, 2, 0}, 180.0f), {-1, 2, 0});
    EXPECT_NEAR(KelMath::Sin(30.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(KelMath::Cos(60.0f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(KelMath::ProgressInterval(15, 10, 20), 0.5f);
    // Progress stops at 1, where the plain quotient would be 15 / 10 = 1.5.
    EXPECT_FLOAT_EQ(KelMath::ProgressInterval(25, 10, 20), 1.0f);
    // An empty interval gives 0 instead of dividing zero by zero.
    EXPECT_FLOAT_EQ(KelMath::ProgressInterval(3, 3, 3), 0.0f);
}

// The time is the share of the first segment at which the lines cross, and it is not clamped.
// Position and time are filled in even when the crossing lies outside.
TEST(KelMath, SegmentsIntersectOnlyWithinBothSegments) {
    HitVector x = KelMath::FindIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0});
    EXPECT_TRUE(x.inside);
    EXPECT_FLOAT_EQ(x.time, 0.5f);
    EXPECT_EQ(x.position, (Vector2{1, 1}));
    // The lines cross at (3, 3), past the end of the first segment.
    HitVector past = KelMath::FindIntersection({0, 0}, {2, 2}, {0, 6}, {6, 0});
    EXPECT_FALSE(past.inside);
    EXPECT_FLOAT_EQ(past.time, 1.5f);
    EXPECT_EQ(past.position, (Vector2{3, 3}));
    // Parallel lines report time 0, which could also mean a crossing at the very start, so inside
    // has to be read first.
    HitVector parallel = KelMath::FindIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1});
    EXPECT_FALSE(parallel.inside);
    EXPECT_EQ(parallel.time, 0.0f);
}

// The area is the same for either winding. The closest point is clamped to the ends of the
// segment, and a segment of no length gives its single point.
TEST(KelMath, AreaAndClosestPoint) {
    const Vector2 square[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const Vector2 clockwise[] = {{0, 0}, {0, 2}, {2, 2}, {2, 0}};
    EXPECT_FLOAT_EQ(KelMath::PolygonArea(square), 4.0f);
    EXPECT_FLOAT_EQ(KelMath::PolygonArea(clockwise), 4.0f);
    EXPECT_EQ(KelMath::ClosestPointonLine({0, 0, 0}, {10, 0, 0}, {4, 3, 0}), (Vector3{4, 0, 0}));
    EXPECT_EQ(KelMath::ClosestPointonLine({0, 0, 0}, {10, 0, 0}, {-4, 3, 0}), (Vector3{0, 0, 0}));
    EXPECT_EQ(KelMath::ClosestPointonLine({0, 0, 0}, {10, 0, 0}, {14, 3, 0}), (Vector3{10, 0, 0}));
    EXPECT_EQ(KelMath::ClosestPointonLine({1, 1, 1}, {1, 1, 1}, {14, 3, 0}), (Vector3{1, 1, 1}));
}

TEST(KelMath, MovingCircleFindsTheFirstTouch) {
    // The second argument is the movement of this step. The circles touch when their centres are 1
    // + 1 = 2 apart, so at x = 3, which is 3 / 10 of the way.
    HitVector hit = KelMath::DynamicCircleStaticCircleCollision({0, 0}, {10, 0}, 1.0f, {5, 0}, 1.0f);
    EXPECT_TRUE(hit.inside);
    EXPECT_FLOAT_EQ(hit.time, 0.3f);
    EXPECT_FLOAT_EQ(hit.position.x, 3.0f);
    EXPECT_FALSE(KelMath::DynamicCircleStaticCircleCollision({0, 0}, {0, 10}, 1.0f, {5, 0}, 1.0f).inside);
    // Stops short of the other circle within this step.
    EXPECT_FALSE(KelMath::DynamicCircleStaticCircleCollision({0, 0}, {2, 0}, 1.0f, {5, 0}, 1.0f).inside);
    // Circles that already overlap count as a hit at time 0.
    HitVector overlapping = KelMath::DynamicCircleStaticCircleCollision({4.5f, 0}, {1, 0}, 1.0f, {5, 0}, 1.0f);
    EXPECT_TRUE(overlapping.inside);
    EXPECT_EQ(overlapping.time, 0.0f);
}

// The ball's and the pole's radii add up to 1, so the ball stops with its centre at x = −1 and
// leaves with its speed reversed in full.
TEST(KelMath, BallBouncesOffAPoleWithinItsHeight) {
    PolePos pole({0, 0, 0}, {0, 1, 0}, 2.0f, 0.5f);
    PosDir hit = KelMath::BallCollidePole(PosDir({-5, 1, 0}, {10, 0, 0}), 0.5f, pole);
    EXPECT_TRUE(hit.didCollide);
    ExpectNear(hit.pos, {-1, 1, 0});
    ExpectNear(hit.dir, {-10, 0, 0});

    // At height 3 the ball passes over the pole, and a miss hands back the position and direction
    // it was given.
    PosDir over = KelMath::BallCollidePole(PosDir({-5, 3, 0}, {10, 0, 0}), 0.5f, pole);
    EXPECT_FALSE(over.didCollide);
    EXPECT_EQ(over.pos, (Vector3{-5, 3, 0}));
    EXPECT_EQ(over.dir, (Vector3{10, 0, 0}));
    // Moving along the pole's axis never meets its side.
    EXPECT_FALSE(KelMath::BallCollidePole(PosDir({-2, 0, 0}, {0, 5, 0}), 0.5f, pole).didCollide);
}

// The targets include straight up and straight back as well as slanted directions. The result has
// to be of unit length, or applying it would also scale.
TEST(QuaternionHelper, LookAtTurnsForwardTowardsTheTarget) {
    const Vector3 from{1, 2, 3};
    for (Vector3 to : {Vector3{2, 2, 3}, Vector3{1, 7, 3}, Vector3{-3, 0, 8}, Vector3{1, 2, 2}}) {
        Quaternion q = QuaternionHelper::LookAt(from, to);
        ExpectNear(q * Vector3::forward(), (to - from).normalized());
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_EQ(QuaternionHelper::LookAt(from, {1, 2, 9}), Quaternion::identity());
    // Straight back: the half turn about up, built from π in single precision.
    Quaternion back = QuaternionHelper::LookAt(from, {1, 2, -9});
    // Forward and back have a zero cross product, which gives no axis, so up is used. Half of 180°
    // is 90°, hence the cosine in w.
    EXPECT_EQ(back, (Quaternion{0, 1, 0, kCos90}));
    // No direction at all: nothing to turn to.
    EXPECT_EQ(QuaternionHelper::LookAt(from, from), Quaternion::identity());
}

// The angle is in radians and the axis is not normalized: with length 2, z and w come out as about
// 1.414 and 0.707. A caller who wants a pure rotation must pass a unit axis.
TEST(QuaternionHelper, AxisAngleUsesTheAxisAsGiven) {
    Quaternion q = QuaternionHelper::CreateFromAxisAngle({0, 0, 2}, Mathf::PI / 2.0f);
    EXPECT_FLOAT_EQ(q.z, 2.0f * std::sin(Mathf::PI / 4.0f));
    EXPECT_FLOAT_EQ(q.w, std::cos(Mathf::PI / 4.0f));
}

}  // namespace
}  // namespace tb::game

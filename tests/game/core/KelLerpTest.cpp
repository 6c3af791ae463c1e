/*
 * Pins the easing curves at two levels: the Ease functions, which turn start, end, time and
 * duration into a value, and the bare curves beneath them, which turn a fraction of the time into
 * a share of the way. Tables of curves let one loop apply the same check to many of them, with the
 * curve's name in the failure message. The tests go from end points to known shares, then to
 * symmetry and overshoot, and finish with vectors and colours. They share no changing state, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/core/KelLerp.h"

namespace tb::game {
namespace {

struct Named {
    const char* name;
    EaseCurve<> curve;
};

// These curves have the same four-argument form, so one loop can call them. The Back and Elastic
// curves take extra shape arguments and are checked by hand in the test below.
const Named kPlainCurves[] = {
    {"LinearTween", KelLerp::LinearTween},     {"EaseInOut", KelLerp::EaseInOut},
    {"EaseInQuad", KelLerp::EaseInQuad},       {"EaseOutQuad", KelLerp::EaseOutQuad},
    {"EaseInOutQuad", KelLerp::EaseInOutQuad}, {"EaseInCubic", KelLerp::EaseInCubic},
    {"EaseOutCubic", KelLerp::EaseOutCubic},   {"EaseInOutCubic", KelLerp::EaseInOutCubic},
    {"EaseInQuart", KelLerp::EaseInQuart},     {"EaseOutQuart", KelLerp::EaseOutQuart},
    {"EaseInOutQuart", KelLerp::EaseInOutQuart}, {"EaseInQuint", KelLerp::EaseInQuint},
    {"EaseOutQuint", KelLerp::EaseOutQuint},   {"EaseInOutQuint", KelLerp::EaseInOutQuint},
    {"EaseInSine", KelLerp::EaseInSine},       {"EaseOutSine", KelLerp::EaseOutSine},
    {"EaseInOutSine", KelLerp::EaseInOutSine}, {"EaseInExpo", KelLerp::EaseInExpo},
    {"EaseOutExpo", KelLerp::EaseOutExpo},     {"EaseInOutExpo", KelLerp::EaseInOutExpo},
    {"EaseInCirc", KelLerp::EaseInCirc},       {"EaseOutCirc", KelLerp::EaseOutCirc},
    {"EaseInOutCirc", KelLerp::EaseInOutCirc}, {"EaseInBounce", KelLerp::EaseInBounce},
    {"EaseOutBounce", KelLerp::EaseOutBounce}, {"EaseInOutBounce", KelLerp::EaseInOutBounce},
};

// Start 3 and end 7 tell an end value from a change: a curve that added its second argument would
// finish at 10. The duration of 2 likewise shows whether the time is divided by it.
TEST(KelLerp, EveryCurveRunsFromTheStartValueToTheEndValue) {
    for (const Named& c : kPlainCurves) {
        EXPECT_NEAR(c.curve(3.0f, 7.0f, 0.0f, 2.0f), 3.0f, 1e-5f) << c.name;
        EXPECT_NEAR(c.curve(3.0f, 7.0f, 2.0f, 2.0f), 7.0f, 1e-5f) << c.name;
    }
    // The overshoot comes before the duration in the Back functions. Swapping the two still
    // compiles, since both are floats.
    const float s = 1.70158f;
    EXPECT_NEAR(KelLerp::EaseInBack(3.0f, 7.0f, 0.0f, s, 2.0f), 3.0f, 1e-5f);
    EXPECT_NEAR(KelLerp::EaseOutBack(3.0f, 7.0f, 2.0f, s, 2.0f), 7.0f, 1e-5f);
    EXPECT_NEAR(KelLerp::EaseInOutBack(3.0f, 7.0f, 2.0f, s, 2.0f), 7.0f, 1e-5f);
    // The elastic ends are compared exactly, so rounding in the oscillation must not leak into the
    // first or last value.
    for (auto elastic : {KelLerp::EaseInElastic, KelLerp::EaseOutElastic, KelLerp::EaseInOutElastic}) {
        EXPECT_EQ(elastic(3.0f, 7.0f, 0.0f, 1.0f, 0.3f, 2.0f), 3.0f);
        EXPECT_EQ(elastic(3.0f, 7.0f, 2.0f, 1.0f, 0.3f, 2.0f), 7.0f);
    }
}

// A fraction p of the duration and the share g of the way from start to end expected there.
struct ShareCase {
    const char* name;
    EaseCurve<> curve;
    float p;
    float g;
};

// The shares can be worked out by hand. EaseInOut at 0.25 gives 2 × 0.25² = 0.125, and at 0.75 it
// gives 1 − 2 × 0.25² = 0.875. EaseInBounce at 0.5 is 1 minus EaseOutBounce at 0.5, so 1 −
// 0.765625 = 0.234375. The four bounce-out points each lie in a different arc.
TEST(KelLerp, CurvesGiveTheirShareOfTheWay) {
    const ShareCase cases[] = {
        {"EaseInOut", KelLerp::EaseInOut, 0.5f, 0.5f},
        {"EaseInOut", KelLerp::EaseInOut, 0.25f, 0.125f},
        {"EaseInOut", KelLerp::EaseInOut, 0.75f, 0.875f},
        {"EaseInCubic", KelLerp::EaseInCubic, 0.5f, 0.125f},
        {"EaseOutCubic", KelLerp::EaseOutCubic, 0.5f, 0.875f},
        {"EaseInOutCubic", KelLerp::EaseInOutCubic, 0.25f, 0.0625f},
        {"EaseInOutCubic", KelLerp::EaseInOutCubic, 0.75f, 0.9375f},
        {"EaseInQuint", KelLerp::EaseInQuint, 0.5f, 0.03125f},
        {"EaseOutQuint", KelLerp::EaseOutQuint, 0.5f, 0.96875f},
        {"EaseOutQuad", KelLerp::EaseOutQuad, 0.5f, 0.75f},
        {"EaseInOutQuart", KelLerp::EaseInOutQuart, 0.75f, 0.96875f},
        {"EaseOutSine", KelLerp::EaseOutSine, 0.5f, 0.70710677f},
        {"EaseInExpo", KelLerp::EaseInExpo, 0.5f, 0.03125f},
        {"EaseOutCirc", KelLerp::EaseOutCirc, 0.5f, 0.8660254f},
        {"EaseOutBounce", KelLerp::EaseOutBounce, 0.2f, 0.3025f},
        {"EaseOutBounce", KelLerp::EaseOutBounce, 0.5f, 0.765625f},
        {"EaseOutBounce", KelLerp::EaseOutBounce, 0.8f, 0.94f},
        {"EaseOutBounce", KelLerp::EaseOutBounce, 0.95f, 0.98453122f},
        {"EaseInBounce", KelLerp::EaseInBounce, 0.5f, 0.234375f},
    };
    for (const ShareCase& c : cases) EXPECT_NEAR(c.curve.Share(c.p), c.g, 1e-6f) << c.name << " at " << c.p;
}

TEST(KelLerp, BounceArcsMeetAtTheirBreakpoints) {
    // A wrong constant in one arc shows as a jump where it meets the next.
    for (float at : {0.36363637f, 0.72727275f, 0.90909094f}) {
        // The two inputs are neighbouring floats, between which a continuous curve moves far less
        // than the tolerance.
        float before = KelLerp::OutBounce(std::nextafter(at, 0.0f));
        EXPECT_NEAR(KelLerp::OutBounce(at), before, 1e-5f) << "at " << at;
    }
}

// An out curve is its in curve turned half a turn: for Quad at 0.3, 1 − 0.7² = 0.51. An in-out
// curve is its own mirror image about the midpoint.
TEST(KelLerp, OutAndInOutCurvesMirrorTheirInCurves) {
    struct Pair {
        const char* name;
        float (*in)(float);
        float (*out)(float);
        float (*inOut)(float);
    };
    const Pair pairs[] = {
        {"Quad", KelLerp::InQuad, KelLerp::OutQuad, KelLerp::InOut},
        {"Cubic", KelLerp::InCubic, KelLerp::OutCubic, KelLerp::InOutCubic},
        {"Quart", KelLerp::InQuart, KelLerp::OutQuart, KelLerp::InOutQuart},
        {"Quint", KelLerp::InQuint, KelLerp::OutQuint, KelLerp::InOutQuint},
        {"Sine", KelLerp::InSine, KelLerp::OutSine, KelLerp::InOutSine},
        {"Expo", KelLerp::InExpo, KelLerp::OutExpo, KelLerp::InOutExpo},
        {"Circ", KelLerp::InCirc, KelLerp::OutCirc, KelLerp::InOutCirc},
        {"Bounce", KelLerp::InBounce, KelLerp::OutBounce, KelLerp::InOutBounce},
    };
    for (const Pair& c : pairs) {
        // Points on both sides of 0.5 make the in-out curves run both of their halves.
        for (float p : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            EXPECT_NEAR(c.out(p), 1.0f - c.in(1.0f - p), 1e-5f) << c.name << " at " << p;
            EXPECT_NEAR(c.inOut(p), 1.0f - c.inOut(1.0f - p), 1e-5f) << c.name << " at " << p;
            float half = p * 0.5f;  // the first half of in-out is the in curve, twice as fast, halved
            EXPECT_NEAR(c.inOut(half), 0.5f * c.in(p), 1e-5f) << c.name << " at " << half;
        }
    }
}

// InBack dips below 0 and OutBack rises above 1, so the extremes are searched on a grid of 101
// points. The tolerance of 0.002 leaves room for a peak that falls between two of them.
TEST(KelLerp, BackOvershootsAndElasticTreatsSmallAmplitudesAsTheChange) {
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        float p = i / 100.0f;
        lowest = std::min(lowest, KelLerp::InBack(p, 1.70158f));
        highest = std::max(highest, KelLerp::OutBack(p, 1.70158f));
    }
    EXPECT_NEAR(lowest, -0.1f, 0.002f);  // the classic 10 % overshoot
    EXPECT_NEAR(highest, 1.1f, 0.002f);
    for (float p : {0.2f, 0.5f, 0.8f}) {
        // An amplitude below the whole change, which is 1 here, acts as 1.
        EXPECT_FLOAT_EQ(KelLerp::OutElastic(p, 0.25f, 0.3f), KelLerp::OutElastic(p, 1.0f, 0.3f));
        // A period of 0 falls back to 0.3, which also avoids dividing by zero.
        EXPECT_FLOAT_EQ(KelLerp::OutElastic(p, 1.0f, 0.0f), KelLerp::OutElastic(p, 1.0f, 0.3f));
    }
    // A larger amplitude swings further past the end value.
    EXPECT_GT(KelLerp::OutElastic(0.1f, 2.0f, 0.3f) - 1.0f, KelLerp::OutElastic(0.1f, 1.0f, 0.3f) - 1.0f);
}

TEST(KelLerp, ValuesAreEasedFromStartToEndNotByAChange) {
    // The bird's fling strength: 5 + (maxForce − 5) × ((m − 1)^5 + 1).
    EXPECT_FLOAT_EQ(KelLerp::EaseOutQuint(5, 25.0f, 0.5f, 1), 5.0f + 20.0f * 0.96875f);
    // Half the duration gives 0.5³ = 0.125, and an eighth of 8 is 1.
    EXPECT_FLOAT_EQ(KelLerp::EaseInCubic(0.0f, 8.0f, 1.0f, 2.0f), 1.0f);
    // The end lies below the start. Read as a change, the 1.0 would give 2.2.
    EXPECT_FLOAT_EQ(KelLerp::EaseOutBounce(1.2f, 1.0f, 1.0f, 1.0f), 1.0f);
    // t is not clamped: the tutorial hand's last fade uses a t just past the duration.
    EXPECT_FLOAT_EQ(KelLerp::EaseInCubic(0.0f, 1.0f, 2.0f, 1.0f), 8.0f);
}

// One share g is computed from the time and applied to each component, so the expected values
// reuse the bare curve. Rising, falling and negative components show that each goes from its own
// start to its own end.
TEST(KelLerp, VectorsAndColoursEaseEveryComponentAlike) {
    const float t = 0.3f;
    const float g = KelLerp::InQuint(t);
    Vector3 v = KelLerp::EaseInQuint(Vector3{0, 10, -10}, Vector3{10, 0, 10}, t, 1.0f);
    EXPECT_FLOAT_EQ(v.x, 10.0f * g);
    EXPECT_FLOAT_EQ(v.y, 10.0f - 10.0f * g);
    EXPECT_FLOAT_EQ(v.z, -10.0f + 20.0f * g);

    // Time 0.25 of 0.5 is the midpoint, so y is half of −28, which is −14.
    Vector2 offset = KelLerp::EaseInOutCubic(Vector2{0, 0}, Vector2{0, -28}, 0.25f, 0.5f);
    EXPECT_FLOAT_EQ(offset.x, 0.0f);
    EXPECT_FLOAT_EQ(offset.y, -28.0f * 0.5f);

    // The share is 0.5³ = 0.125. Alpha is eased like the other channels, from 1 to 0.875, and red
    // stays put because its start and end are equal.
    Color c = KelLerp::EaseInCubic(Color{1, 1, 1, 1}, Color{1, 0.5f, 0, 0}, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 1.0f - 0.5f * 0.125f);
    EXPECT_FLOAT_EQ(c.b, 1.0f - 0.125f);
    EXPECT_FLOAT_EQ(c.a, 1.0f - 0.125f);
}

}  // namespace
}  // namespace tb::game

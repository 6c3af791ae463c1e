#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "platform/anim/AnimationClip.h"

namespace tb {
namespace {

ClipCurve Curve(ClipProperty property, CurveInterpolation interpolation, std::vector<float> times,
                std::vector<float> values) {
    ClipCurve c;
    c.property = property;
    c.interpolation = interpolation;
    c.width = ClipCurve::WidthOf(property);
    c.times = std::move(times);
    c.values = std::move(values);
    c.FindStillValue();
    return c;
}

// A curve is taken as still only where sampling it gives its key value to the bit at
// every time: then the animator skips sampling it. Where rounding could move the value
// (smooth or rotation curves, a negative zero, an infinity), it is sampled as before.
TEST(ClipCurve, IsStillOnlyWhereSamplingGivesItsKeyValueToTheBitAtEveryTime) {
    using P = ClipProperty;
    using I = CurveInterpolation;
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        ClipCurve curve;
        bool still;
    };
    const Case cases[] = {
        {"linear, equal keys", Curve(P::LocalScale, I::Linear, {0, 0.5f, 1}, {1, 2, 3, 1, 2, 3, 1, 2, 3}), true},
        {"one key of a rotation", Curve(P::LocalRotation, I::Smooth, {0.2f}, {0, 0.6f, 0, 0.8f}), true},
        {"equal Euler keys", Curve(P::LocalEulerAngles, I::Linear, {0, 1}, {10, 20, 30, 10, 20, 30}), true},
        {"keys that differ", Curve(P::LocalPosition, I::Linear, {0, 1}, {0, 0, 0, 0, 1, 0}), false},
        {"smooth equal keys", Curve(P::LocalScale, I::Smooth, {0, 1, 2}, {1, 1, 1, 1, 1, 1, 1, 1, 1}), false},
        {"equal rotation keys", Curve(P::LocalRotation, I::Linear, {0, 1}, {0, 0.6f, 0, 0.8f, 0, 0.6f, 0, 0.8f}),
         false},
        {"a negative zero", Curve(P::LocalPosition, I::Linear, {0, 1}, {-0.0f, 1, 2, -0.0f, 1, 2}), false},
        {"an infinity", Curve(P::LocalPosition, I::Linear, {0, 1}, {inf, 1, 2, inf, 1, 2}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.curve.still, c.still);
        if (!c.curve.still) continue;
        for (float t : {-1.0f, 0.0f, 0.1f, 0.37f, 0.5f, 0.99f, 1.0f, 5.0f}) {
            float v[4] = {};
            c.curve.Sample(t, v);
            EXPECT_EQ(std::memcmp(v, c.curve.stillValue, sizeof(float) * size_t(c.curve.width)), 0) << "at " << t;
        }
    }
    const ClipCurve& euler = cases[2].curve;
    const Quaternion expected = Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(std::memcmp(&euler.stillRotation, &expected, sizeof expected), 0);
}

}  // namespace
}  // namespace tb

/*
 * Checks easing curves first by shared rules (end points, midpoint, mirror symmetry) and then by
 * single known values. The rule tests walk the enum's name table and pick families by name prefix,
 * so a new enumerator is covered as soon as it has a name there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Easing.h"

namespace tb {
namespace {

std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    // Turning the index into an Ease needs enumerators that count up from 0 without gaps, in the
    // order of the name table.
    for (size_t i = 0; i < EnumNames<Ease>::names.size(); ++i) all.push_back(static_cast<Ease>(i));
    return all;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : AllEases()) {
        SCOPED_TRACE(EnumNames<Ease>::Name(e));
        EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0f, 1e-5f);
    }
}

TEST(Easing, InOutCurvesPassTheMiddleHalfway) {
    for (Ease e : AllEases()) {
        const std::string_view name = EnumNames<Ease>::Name(e);
        if (name.substr(0, 5) != "InOut") continue;
        SCOPED_TRACE(name);
        EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(Easing, InIsTheMirrorOfOut) {
    // In(p) = 1 - Out(1 - p) for every family.
    for (Ease e : AllEases()) {
        const std::string_view name = EnumNames<Ease>::Name(e);
        if (name.substr(0, 3) != "Out") continue;
        // This needs each In enumerator directly before its Out. With the quad pair at p = 0.5, In
        // gives 0.25 and 1 - Out(0.5) = 1 - 0.75, the same.
        const Ease in = static_cast<Ease>(static_cast<int>(e) - 1);
        SCOPED_TRACE(name);
        for (float p : {0.1f, 0.3f, 0.6f, 0.9f})
            EXPECT_NEAR(Easing::Evaluate(in, p), 1.0f - Easing::Evaluate(e, 1.0f - p), 1e-5f);
    }
}

TEST(Easing, KnownValues) {
    // Expected values follow from the formulas: OutQuint at 0.5 is 1 - 0.5^5 = 0.96875. OutBack
    // overshoots, so its value lies above 1.
    struct Case {
        Ease ease;
        float p, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
        {Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 0.54545456f) * (0.5f - 0.54545456f) + 0.75f},
        // The first half of InOutBounce is the mirrored bounce squeezed into [0, 0.5].
        {Ease::InOutBounce, 0.25f, (1.0f - (7.5625f * (0.5f - 0.54545456f) * (0.5f - 0.54545456f) + 0.75f)) * 0.5f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumNames<Ease>::Name(c.ease)) + " at " + std::to_string(c.p));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.p), c.expected, 1e-5f);
    }
}

}  // namespace
}  // namespace tb

/*
 * Shapes tween progress through a table of stateless curve functions, picked by the numeric value
 * of an Ease. Evaluate is the way in from outside: it turns the enum into an index and hands p to
 * the curve as it is, so keeping p within 0 to 1 is up to the caller. The InOut curves join a
 * half-size In shape to a half-size Out shape, and the two meet at 0.5 when p is 0.5.
 */
#include "platform/anim/Easing.h"

#include <cmath>

#include "platform/core/Mathf.h"

namespace tb {
namespace {

// Overshoot of the Back curves and period of the Elastic ones: the usual constants.
constexpr float kBack = 1.70158f;
// InOutBack draws each half at half height, so the factor is raised to about 2.595. That keeps its
// dip near 0.1, the same depth InBack reaches with 1.70158.
constexpr float kBackInOut = kBack * 1.525f;
// Multiplies 10 * p inside the sine, which makes one swing last 3 / 10 of the progress. The in-out
// factor below multiplies 20 * p, for a swing of 4.5 / 20 = 0.225.
constexpr float kElastic = 2.0f * Mathf::PI / 3.0f;
constexpr float kElasticInOut = 2.0f * Mathf::PI / 4.5f;

float Linear(float p) { return p; }

float InSine(float p) { return 1.0f - std::cos(p * Mathf::PI * 0.5f); }
float OutSine(float p) { return std::sin(p * Mathf::PI * 0.5f); }
float InOutSine(float p) { return -(std::cos(Mathf::PI * p) - 1.0f) * 0.5f; }

float InQuad(float p) { return p * p; }
float OutQuad(float p) { return 1.0f - (1.0f - p) * (1.0f - p); }
// The leading factor of the first half is 2 to the power (degree - 1), so that it reaches 0.5 at
// the middle: here 2 * 0.25, for the cubic 4 * 0.125.
float InOutQuad(float p) { return p < 0.5f ? 2.0f * p * p : 1.0f - std::pow(-2.0f * p + 2.0f, 2.0f) * 0.5f; }

float InCubic(float p) { return p * p * p; }
float OutCubic(float p) { return 1.0f - std::pow(1.0f - p, 3.0f); }
float InOutCubic(float p) { return p < 0.5f ? 4.0f * p * p * p : 1.0f - std::pow(-2.0f * p + 2.0f, 3.0f) * 0.5f; }

float InQuart(float p) { return p * p * p * p; }
float OutQuart(float p) { return 1.0f - std::pow(1.0f - p, 4.0f); }
float InOutQuart(float p) { return p < 0.5f ? 8.0f * p * p * p * p : 1.0f - std::pow(-2.0f * p + 2.0f, 4.0f) * 0.5f; }

float InQuint(float p) { return p * p * p * p * p; }
float OutQuint(float p) { return 1.0f - std::pow(1.0f - p, 5.0f); }
float InOutQuint(float p) {
    return p < 0.5f ? 16.0f * p * p * p * p * p : 1.0f - std::pow(-2.0f * p + 2.0f, 5.0f) * 0.5f;
}

// The bare power gives 2^-10, about 0.001, at p = 0, so the end is pinned to 0 by hand. OutExpo
// pins its other end for the same reason.
float InExpo(float p) { return p <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * p - 10.0f); }
float OutExpo(float p) { return p >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * p); }
float InOutExpo(float p) {
    if (p <= 0.0f) return 0.0f;
    if (p >= 1.0f) return 1.0f;
    return p < 0.5f ? std::pow(2.0f, 20.0f * p - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * p + 10.0f)) * 0.5f;
}

// Needs p no greater than 1: beyond it the root's argument turns negative and the result is NaN.
float InCirc(float p) { return 1.0f - std::sqrt(1.0f - p * p); }
float OutCirc(float p) { return std::sqrt(1.0f - (p - 1.0f) * (p - 1.0f)); }
float InOutCirc(float p) {
    return p < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * p * p)) * 0.5f
                    : (std::sqrt(1.0f - std::pow(-2.0f * p + 2.0f, 2.0f)) + 1.0f) * 0.5f;
}

float InElastic(float p) {
    if (p <= 0.0f || p >= 1.0f) return p <= 0.0f ? 0.0f : 1.0f;
    return -std::pow(2.0f, 10.0f * p - 10.0f) * std::sin((p * 10.0f - 10.75f) * kElastic);
}
float OutElastic(float p) {
    if (p <= 0.0f || p >= 1.0f) return p <= 0.0f ? 0.0f : 1.0f;
    return std::pow(2.0f, -10.0f * p) * std::sin((p * 10.0f - 0.75f) * kElastic) + 1.0f;
}
float InOutElastic(float p) {
    if (p <= 0.0f || p >= 1.0f) return p <= 0.0f ? 0.0f : 1.0f;
    // The 11.125 shift puts the sine at -1 when p is 0.5, where both branches then give 0.5 and
    // join without a jump.
    const float s = std::sin((20.0f * p - 11.125f) * kElasticInOut);
    return p < 0.5f ? -(std::pow(2.0f, 20.0f * p - 10.0f) * s) * 0.5f
                    : std::pow(2.0f, -20.0f * p + 10.0f) * s * 0.5f + 1.0f;
}

float InBack(float p) { return (kBack + 1.0f) * p * p * p - kBack * p * p; }
float OutBack(float p) {
    // q runs from -1 to 0, so the cubic and square terms cancel the 1 at the start and vanish at
    // the end.
    const float q = p - 1.0f;
    return 1.0f + (kBack + 1.0f) * q * q * q + kBack * q * q;
}
float InOutBack(float p) {
    const float q = 2.0f * p;
    return p < 0.5f ? q * q * ((kBackInOut + 1.0f) * q - kBackInOut) * 0.5f
                    : ((q - 2.0f) * (q - 2.0f) * ((kBackInOut + 1.0f) * (q - 2.0f) + kBackInOut) + 2.0f) * 0.5f;
}

// The four-arc bounce, with the single-precision constants the game's own curves use.
float OutBounce(float p) {
    // Steepness shared by the four parabolas, chosen so that neighbours meet at 1: 7.5625 *
    // 0.36363637^2 = 1. The later arcs dip to 0.75, 0.9375 and 0.984375 between their contacts.
    constexpr float n = 7.5625f;
    if (p < 0.36363637f) return n * p * p;
    if (p < 0.72727275f) return n * (p - 0.54545456f) * (p - 0.54545456f) + 0.75f;
    if (p < 0.90909094f) return n * (p - 0.8181818f) * (p - 0.8181818f) + 0.9375f;
    return n * (p - 0.95454544f) * (p - 0.95454544f) + 0.984375f;
}
float InBounce(float p) { return 1.0f - OutBounce(1.0f - p); }
float InOutBounce(float p) {
    return p < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * p)) * 0.5f : (1.0f + OutBounce(2.0f * p - 1.0f)) * 0.5f;
}

using Curve = float (*)(float);

// In the order of the Ease values.
constexpr Curve kCurves[] = {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// Checks the count only. A reordered Ease still compiles, so the table and the name list must be
// reordered with it.
static_assert(std::size(kCurves) == EnumNames<Ease>::names.size(), "one curve per Ease value");

}  // namespace

// A value past the end of the table gives p back unchanged, which is linear easing.
float Easing::Evaluate(Ease ease, float p) {
    const auto i = static_cast<size_t>(ease);
    return i < std::size(kCurves) ? kCurves[i](p) : p;
}

}  // namespace tb

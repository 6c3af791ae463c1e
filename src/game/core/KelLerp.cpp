/*
 * Computes the share of the way travelled at normalised time p, for EaseCurve to apply to numbers,
 * vectors and colours. The shapes run from 0 at p = 0 to 1 at p = 1, apart from rounding, and none
 * of them clamps p. Most in-out shapes double p and join two half-height pieces at 0.5. Back and
 * elastic shapes leave the 0 to 1 range on the way, so callers must accept values outside a and b.
 */
#include "game/core/KelLerp.h"

namespace tb::game {
namespace {

constexpr float kHalfPi = Mathf::PI * 0.5f;
constexpr float kTwoPi = Mathf::PI * 2.0f;
constexpr float kDefaultPeriod = 0.3f;

// The phase shift that makes an elastic curve start at 0 (and end at 1); also turns an
// amplitude below the change into the change itself.
float ElasticShift(float& m, float period) {
    if (m < 1.0f) {
        // m is a reference, so the caller must call this before using its amplitude. An amplitude
        // between 0 and 1 would give Asin an argument above 1, and so NaN. The quarter period
        // equals the general formula at m = 1; m = 2 gives a twelfth.
        m = 1.0f;
        return period / 4.0f;
    }
    return period / kTwoPi * Mathf::Asin(1.0f / m);
}

}  // namespace

float KelLerp::Linear(float p) { return p; }

float KelLerp::InOut(float p) {
    float q = 2.0f * p;
    if (q < 1.0f) return 0.5f * q * q;
    float r = q - 1.0f;
    // Mirrors the first half: p = 0.25 gives 0.125 and p = 0.75 gives 0.875.
    return -0.5f * (r * (r - 2.0f) - 1.0f);
}

float KelLerp::InQuad(float p) { return p * p; }
float KelLerp::OutQuad(float p) { return -p * (p - 2.0f); }

float KelLerp::InCubic(float p) { return p * p * p; }

float KelLerp::OutCubic(float p) {
    float r = p - 1.0f;
    return r * r * r + 1.0f;
}

float KelLerp::InOutCubic(float p) {
    float q = 2.0f * p;
    if (q < 1.0f) return 0.5f * q * q * q;
    // Maps the second half to −1..0, so at the join r = −1 gives 0.5 × (−1 + 2) = 0.5, where the
    // first half ends.
    float r = q - 2.0f;
    return 0.5f * (r * r * r + 2.0f);
}

float KelLerp::InQuart(float p) { return p * p * p * p; }

float KelLerp::OutQuart(float p) {
    float r = p - 1.0f;
    // An even power loses the sign of r, so it is subtracted from 1, where the odd-power curves
    // add.
    return -(r * r * r * r - 1.0f);
}

float KelLerp::InOutQuart(float p) {
    float q = 2.0f * p;
    if (q < 1.0f) return 0.5f * q * q * q * q;
    float r = q - 2.0f;
    return -0.5f * (r * r * r * r - 2.0f);
}

float KelLerp::InQuint(float p) { return p * p * p * p * p; }

float KelLerp::OutQuint(float p) {
    float r = p - 1.0f;
    return r * r * r * r * r + 1.0f;
}

float KelLerp::InOutQuint(float p) {
    float q = 2.0f * p;
    if (q < 1.0f) return 0.5f * q * q * q * q * q;
    float r = q - 2.0f;
    return 0.5f * (r * r * r * r * r + 2.0f);
}

float KelLerp::InSine(float p) { return -Mathf::Cos(p * kHalfPi) + 1.0f; }
float KelLerp::OutSine(float p) { return Mathf::Sin(p * kHalfPi); }
float KelLerp::InOutSine(float p) { return -0.5f * (Mathf::Cos(Mathf::PI * p) - 1.0f); }

// The power alone gives 2^−10, about 0.001, at p = 0; the exact test makes the start a true 0.
float KelLerp::InExpo(float p) { return p == 0.0f ? 0.0f : Mathf::Pow(2.0f, 10.0f * (p - 1.0f)); }
float KelLerp::OutExpo(float p) { return p == 1.0f ? 1.0f : -Mathf::Pow(2.0f, -10.0f * p) + 1.0f; }

float KelLerp::InOutExpo(float p) {
    if (p == 0.0f) return 0.0f;
    if (p == 1.0f) return 1.0f;
    float q = 2.0f * p;
    if (q < 1.0f) return 0.5f * Mathf::Pow(2.0f, 10.0f * (q - 1.0f));
    return 0.5f * (-Mathf::Pow(2.0f, -10.0f * (q - 1.0f)) + 2.0f);
}

// Beyond p = 1 the root's argument is negative and the result is NaN, so t must not overrun d
// here.
float KelLerp::InCirc(float p) { return -(Mathf::Sqrt(1.0f - p * p) - 1.0f); }

float KelLerp::OutCirc(float p) {
    float r = p - 1.0f;
    return Mathf::Sqrt(1.0f - r * r);
}

float KelLerp::InOutCirc(float p) {
    float q = 2.0f * p;
    if (q < 1.0f) return -0.5f * (Mathf::Sqrt(1.0f - q * q) - 1.0f);
    float r = q - 2.0f;
    return 0.5f * (Mathf::Sqrt(1.0f - r * r) + 1.0f);
}

float KelLerp::InElastic(float p, float m, float period) {
    if (p == 0.0f) return 0.0f;
    if (p == 1.0f) return 1.0f;
    if (period <= 0.0f) period = kDefaultPeriod;
    float s = ElasticShift(m, period);
    float r = p - 1.0f;
    // At r = 0 the shift makes the sine −1/m, so the curve reaches 1 whatever the amplitude.
    return -(m * Mathf::Pow(2.0f, 10.0f * r) * Mathf::Sin((r - s) * kTwoPi / period));
}

float KelLerp::OutElastic(float p, float m, float period) {
    if (p == 0.0f) return 0.0f;
    if (p == 1.0f) return 1.0f;
    if (period <= 0.0f) period = kDefaultPeriod;
    float s = ElasticShift(m, period);
    return m * Mathf::Pow(2.0f, -10.0f * p) * Mathf::Sin((p - s) * kTwoPi / period) + 1.0f;
}

float KelLerp::InOutElastic(float p, float m, float period) {
    if (p == 0.0f) return 0.0f;
    float q = 2.0f * p;
    if (q == 2.0f) return 1.0f;
    // The wave runs on doubled time, so this 0.45 spans 0.225 of the whole duration.
    if (period <= 0.0f) period = kDefaultPeriod * 1.5f;
    float s = ElasticShift(m, period);
    float r = q - 1.0f;
    float wave = m * Mathf::Sin((r - s) * kTwoPi / period);
    if (q < 1.0f) return -0.5f * Mathf::Pow(2.0f, 10.0f * r) * wave;
    return 0.5f * Mathf::Pow(2.0f, -10.0f * r) * wave + 1.0f;
}

// Negative while p < s / (s + 1): with s = 1.70158 that is up to about 0.63, and p = 0.5 gives
// about −0.088.
float KelLerp::InBack(float p, float s) { return p * p * ((s + 1.0f) * p - s); }

float KelLerp::OutBack(float p, float s) {
    float r = p - 1.0f;
    return r * r * ((s + 1.0f) * r + s) + 1.0f;
}

float KelLerp::InOutBack(float p, float s) {
    // Each half is drawn at half height, which would halve the overshoot. The larger s makes up
    // for it: 1.70158 becomes about 2.595, whose dip of 20 % halves back to 10 %.
    s *= 1.525f;
    float q = 2.0f * p;
    if (q < 1.0f) return 0.5f * (q * q * ((s + 1.0f) * q - s));
    float r = q - 2.0f;
    return 0.5f * (r * r * ((s + 1.0f) * r + s) + 2.0f);
}

// Four parabolas of falling height; the breakpoints are 1, 2 and 2.5 over 2.75 in
// single precision.
float KelLerp::OutBounce(float p) {
    // 7.5625 is 2.75 squared, so the first parabola reaches 1 at the breakpoint 1 / 2.75. The
    // later ones are centred between their breakpoints and bottom out at 0.75, 0.9375 and
    // 0.984375, each gap to 1 a quarter of the last.
    if (p < 0.36363637f) return 7.5625f * p * p;
    if (p < 0.72727275f) {
        float r = p - 0.54545456f;
        return 7.5625f * r * r + 0.75f;
    }
    if (p < 0.90909094f) {
        float r = p - 0.8181818f;
        return 7.5625f * r * r + 0.9375f;
    }
    float r = p - 0.95454544f;
    return 7.5625f * r * r + 0.984375f;
}

float KelLerp::InBounce(float p) { return 1.0f - OutBounce(1.0f - p); }

float KelLerp::InOutBounce(float p) {
    // Each half runs a full bounce at half height: p = 0.25 takes InBounce(0.5) = 0.234375 and
    // returns about 0.117.
    if (p < 0.5f) return InBounce(2.0f * p) * 0.5f;
    return OutBounce(2.0f * p - 1.0f) * 0.5f + 0.5f;
}

}  // namespace tb::game

/*
 * Provides a small colour value with per-channel arithmetic and blending, and declares its
 * conversions to and from hexadecimal text. The arithmetic does not clamp, so results may leave
 * 0..1 until something such as ToHtmlStringRGBA brings them back.
 */
#pragma once
#include <cstdint>

#include "platform/core/Mathf.h"

namespace tb {

// Four floats r, g, b, a in 0..1.
struct Color {
    // A default colour is opaque black, not transparent.
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Not pure yellow: the values are the bytes 255, 235, 4 divided by 255.
    static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // `t` is held to 0..1, so 1.5 gives exactly what 1 gives.
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // A `t` outside 0..1 extrapolates: from 0 to 1 at 1.5 a channel becomes 1.5.
    static Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // Alpha takes part as well: the sum of two opaque colours has alpha 2.
    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too, so halving an opaque colour also makes it half transparent.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    // Compares the floats exactly, without a tolerance.
    bool operator==(const Color& o) const = default;
};

// Parses "#RRGGBB" or "#RRGGBBAA" (the '#' optional). False leaves `out` untouched.
bool TryParseHtmlColor(const char* text, Color& out);
// "RRGGBBAA" in upper case, as colours are stored as text.
void ToHtmlStringRGBA(Color c, char out[9]);

}  // namespace tb

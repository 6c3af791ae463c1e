#pragma once
#include <cmath>

#include "platform/core/Color.h"

namespace tb {

// Colours are authored in sRGB, as picked on screen; lighting runs in linear light and
// the scene target encodes back to sRGB when it is written.
struct ColorSpace {
    static float ToLinear(float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    static float ToSrgb(float c) {
        if (c <= 0.0f) return 0.0f;
        return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    }
    // Alpha is coverage and stays as it is.
    static Color ToLinear(Color c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b), c.a}; }
    static Color ToSrgb(Color c) { return {ToSrgb(c.r), ToSrgb(c.g), ToSrgb(c.b), c.a}; }
};

}  // namespace tb

#pragma once
#include <array>

#include "platform/core/Color.h"

namespace tb {

// Colour along a normalised time, 0 to 1, through up to four keys (sorted by time);
// before the first key and after the last it holds their colours. Blends in sRGB, as
// the colours were picked. Small and copyable: particles and trails keep one by value.
struct ColorGradient {
    struct Key {
        float time;
        Color color;
    };
    std::array<Key, 4> keys{};
    int keyCount = 0;

    ColorGradient() : ColorGradient(Color::white(), Color::white()) {}
    ColorGradient(Color start, Color end) {
        keys[0] = {0.0f, start}, keys[1] = {1.0f, end};
        keyCount = 2;
    }
    static ColorGradient Constant(Color c) { return {c, c}; }

    Color Evaluate(float t) const {
        if (keyCount <= 0) return Color::white();
        if (t <= keys[0].time) return keys[0].color;
        for (int i = 1; i < keyCount; ++i) {
            if (t <= keys[size_t(i)].time) {
                const Key &a = keys[size_t(i - 1)], &b = keys[size_t(i)];
                const float span = b.time - a.time;
                return Color::LerpUnclamped(a.color, b.color, span > 0.0f ? (t - a.time) / span : 1.0f);
            }
        }
        return keys[size_t(keyCount - 1)].color;
    }
};

}  // namespace tb

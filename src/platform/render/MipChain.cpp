/*
 * Builds the smaller levels of a mipmap chain from RGBA bytes. Build calls Halve repeatedly, each
 * time on the level just made, until both sides are 1. For sRGB pictures Halve averages colour
 * through lookup tables that are filled once and shared by later calls.
 */
#include "platform/render/MipChain.h"

#include <algorithm>
#include <array>

#include "platform/render/ColorSpace.h"

namespace tb {
namespace {

// The linear light of each sRGB byte, and the linear light halfway (in sRGB) between
// two neighbouring bytes: a mean is encoded by counting the halfway points below it,
// which rounds to the nearest byte exactly as encoding and rounding would, and gives
// every byte back unchanged.
struct SrgbTables {
    std::array<float, 256> toLinear{};
    std::array<float, 255> halfway{};
    SrgbTables() {
        for (int i = 0; i < 256; ++i) toLinear[size_t(i)] = ColorSpace::ToLinear(float(i) / 255.0f);
        for (int i = 0; i < 255; ++i) halfway[size_t(i)] = ColorSpace::ToLinear((float(i) + 0.5f) / 255.0f);
    }
    // Needs `halfway` in ascending order, which holds because ToLinear rises with its input. With
    // 255 entries the count runs from 0 to 255, so it fits a byte.
    uint8_t Encode(float linear) const {
        return uint8_t(std::upper_bound(halfway.begin(), halfway.end(), linear) - halfway.begin());
    }
};

// Built at the first call and kept; C++ makes this initialization happen once even with several
// threads.
const SrgbTables& Tables() {
    static const SrgbTables tables;
    return tables;
}

MipChain::Level Halve(const uint8_t* src, int w, int h, bool srgb) {
    MipChain::Level level;
    level.width = std::max(1, w / 2);
    level.height = std::max(1, h / 2);
    level.rgba.resize(size_t(level.width) * size_t(level.height) * 4);
    const SrgbTables& t = Tables();
    for (int y = 0; y < level.height; ++y) {
        // A height of 1 clamps y1 to row 0, which then counts twice and leaves the mean right. A
        // height of 5 gives 2 rows made from rows 0 to 3; the last row is not read. Columns work
        // the same way.
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < level.width; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const uint8_t* p[4] = {&src[(size_t(y0) * size_t(w) + size_t(x0)) * 4],
                                   &src[(size_t(y0) * size_t(w) + size_t(x1)) * 4],
                                   &src[(size_t(y1) * size_t(w) + size_t(x0)) * 4],
                                   &src[(size_t(y1) * size_t(w) + size_t(x1)) * 4]};
            uint8_t* out = &level.rgba[(size_t(y) * size_t(level.width) + size_t(x)) * 4];
            for (int c = 0; c < 4; ++c) {
                if (srgb && c < 3) {
                    const float sum = t.toLinear[p[0][c]] + t.toLinear[p[1][c]] + t.toLinear[p[2][c]] +
                                      t.toLinear[p[3][c]];
                    out[c] = t.Encode(sum * 0.25f);
                } else {
                    // Adding 2 before dividing by 4 rounds to nearest: 10, 10, 11, 11 sum to 42
                    // and give 11.
                    out[c] = uint8_t((unsigned(p[0][c]) + p[1][c] + p[2][c] + p[3][c] + 2) / 4);
                }
            }
        }
    }
    return level;
}

}  // namespace

// The longer side decides: 8 x 3 goes 8, 4, 2, 1, so 4 levels.
int MipChain::LevelCount(int width, int height) {
    int levels = 1;
    for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
    return levels;
}

std::vector<MipChain::Level> MipChain::Build(const uint8_t* rgba, int width, int height, bool srgb) {
    std::vector<Level> levels;
    if (!rgba || width <= 0 || height <= 0) return levels;
    // One less than the full count, since the picture itself is not stored; a 1x1 picture yields
    // an empty list.
    levels.reserve(size_t(LevelCount(width, height) - 1));
    const uint8_t* src = rgba;
    int w = width, h = height;
    while (w > 1 || h > 1) {
        levels.push_back(Halve(src, w, h, srgb));
        // Points into the pixels owned by the level just added, which the next round reads.
        src = levels.back().rgba.data();
        w = levels.back().width, h = levels.back().height;
    }
    return levels;
}

}  // namespace tb

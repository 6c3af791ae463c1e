#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/render/MipChain.h"

namespace tb {
namespace {

std::vector<uint8_t> Pixels(int width, int height, std::vector<std::array<uint8_t, 4>> pattern) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i)
        for (uint8_t c : pattern[size_t(i) % pattern.size()]) rgba.push_back(c);
    return rgba;
}

// Every level halves the one above, rounding down and never below 1, down to 1 x 1;
// odd and lopsided pictures too (a chain that stops short leaves the texture incomplete
// on the device, and it samples black).
TEST(MipChain, HalvesDownToOnePixelWhateverTheShape) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> levels;
    };
    const Case cases[] = {
        {1, 1, {}},
        {4, 4, {{2, 2}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 8, {{1, 4}, {1, 2}, {1, 1}}},
        {96, 96, {{48, 48}, {24, 24}, {12, 12}, {6, 6}, {3, 3}, {1, 1}}},
        {512, 256, {{256, 128}, {128, 64}, {64, 32}, {32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::vector<uint8_t> picture = Pixels(c.width, c.height, {{10, 20, 30, 40}});
        const std::vector<MipChain::Level> levels = MipChain::Build(picture.data(), c.width, c.height, true);
        ASSERT_EQ(levels.size(), c.levels.size());
        EXPECT_EQ(MipChain::LevelCount(c.width, c.height), int(c.levels.size()) + 1);
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.levels[i].first);
            EXPECT_EQ(levels[i].height, c.levels[i].second);
            ASSERT_EQ(levels[i].rgba.size(), size_t(levels[i].width) * size_t(levels[i].height) * 4);
            EXPECT_EQ(levels[i].rgba[0], 10);
            EXPECT_EQ(levels[i].rgba[3], 40);
        }
    }
    EXPECT_TRUE(MipChain::Build(nullptr, 4, 4, true).empty());
    EXPECT_TRUE(MipChain::Build(Pixels(1, 1, {{0, 0, 0, 0}}).data(), 0, 4, true).empty());
}

// sRGB colour is averaged in linear light (three white and one black make 75 % light,
// sRGB 225, not 191); a linear picture and every alpha are averaged as they stand; and
// a flat picture of any byte stays that byte (the encoding gives every value back).
TEST(MipChain, AveragesColourInLinearLightAndAlphaAsItStands) {
    const std::vector<uint8_t> quarterBlack =
        Pixels(2, 2, {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 0}, {0, 0, 0, 0}});
    const MipChain::Level srgb = MipChain::Build(quarterBlack.data(), 2, 2, true).at(0);
    EXPECT_EQ(srgb.rgba, (std::vector<uint8_t>{225, 225, 225, 128}));
    const MipChain::Level linear = MipChain::Build(quarterBlack.data(), 2, 2, false).at(0);
    EXPECT_EQ(linear.rgba, (std::vector<uint8_t>{191, 191, 191, 128}));

    for (int v = 0; v < 256; ++v) {
        const auto b = uint8_t(v);
        const std::vector<uint8_t> flat = Pixels(2, 2, {{b, b, b, b}});
        EXPECT_EQ(MipChain::Build(flat.data(), 2, 2, true).at(0).rgba, std::vector<uint8_t>(4, b))
            << v;
    }
}

}  // namespace
}  // namespace tb

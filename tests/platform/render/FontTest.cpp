#include <gtest/gtest.h>

#include <string>

#include "platform/render/Bitmap.h"
#include "platform/render/Font.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tb {
namespace {

TEST(Font, ArialMapsToTheBundledSansAndMeasuresText) {
    Font* font = Font::Get("Arial.ttf");
    ASSERT_TRUE(font);
    EXPECT_EQ(Font::Get("Arial.ttf"), font);  // loaded once
    const float w11 = font->MeasureWidth("57.3 fps. Medium", 11);
    const float w22 = font->MeasureWidth("57.3 fps. Medium", 22);
    EXPECT_GT(w11, 40.0f);
    EXPECT_NEAR(w22 / w11, 2.0f, 0.15f);
    // Metric-compatible with Arial: "0" is 0.556 em wide.
    EXPECT_NEAR(font->GetGlyph('0', 100).advance, 55.6f, 0.5f);
    EXPECT_GT(font->Ascent(20), 0.0f);
    EXPECT_LT(font->Descent(20), 0.0f);
}

TEST(Font, ArialBoldMapsToTheBundledBoldSans) {
    Font* bold = Font::Get("Arial Bold.ttf");
    ASSERT_TRUE(bold);
    EXPECT_EQ(Font::Get("Arial Bold.ttf"), bold);
    EXPECT_NE(bold, Font::Get("Arial.ttf"));
    // Arial Bold's "a" is 0.556 em wide, the regular face's 0.556 too, but "r" differs:
    // 0.389 em bold against 0.333 regular.
    EXPECT_NEAR(bold->GetGlyph('r', 100).advance, 38.9f, 0.5f);
    EXPECT_NEAR(Font::Get("Arial.ttf")->GetGlyph('r', 100).advance, 33.3f, 0.5f);
}

TEST(Font, GlyphsAreRasterisedIntoTheAtlasOnce) {
    Font* font = Font::Get("Arial.ttf");
    ASSERT_TRUE(font);
    const Font::Glyph& g = font->GetGlyph('W', 40);
    EXPECT_GT(g.quad.width, 20.0f);
    EXPECT_GT(g.quad.height, 20.0f);
    EXPECT_GE(g.quad.y, -1.0f);  // sits on the baseline
    const Font::Glyph& again = font->GetGlyph('W', 40);
    EXPECT_EQ(&g, &again);
    // Coverage is in the atlas where the glyph's uv says.
    const auto& pixels = font->atlas().pixels();
    const int size = font->atlas().width();
    int covered = 0;
    for (int y = int(g.uv.y * size); y < int((g.uv.y + g.uv.height) * size); ++y)
        for (int x = int(g.uv.x * size); x < int((g.uv.x + g.uv.width) * size); ++x)
            covered += pixels[size_t(y) * size_t(size) + size_t(x)] > 128;
    EXPECT_GT(covered, 100);
}

TEST(Font, Utf8IsDecodedAndBrokenBytesReadAsReplacement) {
    struct Case {
        std::string text;
        std::vector<uint32_t> codepoints;
    };
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xE2\x80\xA2", {0x2022}},                  // the bullet of the governor's log line
        {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
        {"\xF0\x9F\x90\xA6", {0x1F426}},
        {"\xE2\x80", {0xFFFD, 0xFFFD}},             // cut short
        {"\xFFx", {0xFFFD, 'x'}},
    };
    for (const Case& c : cases) {
        std::string_view rest = c.text;
        std::vector<uint32_t> got;
        while (!rest.empty()) got.push_back(Font::NextCodepoint(rest));
        EXPECT_EQ(got, c.codepoints) << c.text;
    }
}

TEST(Font, MissingFontLogsAndGivesNull) {
    test::LogCapture log;
    EXPECT_EQ(Font::Get("NoSuchFont.ttf"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchFont.ttf"));
}

TEST(Bitmap, PngRoundTripAndMissingFiles) {
    test::TempDir dir;
    Bitmap b(4, 3, Color::FromBytes(10, 20, 30));
    b.SetPixel(3, 0, Color::FromBytes(200, 100, 50, 128));
    ASSERT_TRUE(b.WritePng(dir.path() / "sub" / "pic.png"));  // makes the folder
    std::string error;
    const Bitmap back = Bitmap::Load(dir.path() / "sub" / "pic.png", &error);
    ASSERT_FALSE(back.empty()) << error;
    EXPECT_EQ(back.GetPixel(3, 0), Color::FromBytes(200, 100, 50, 128));
    EXPECT_EQ(back.GetPixel(0, 2), Color::FromBytes(10, 20, 30));
    EXPECT_TRUE(Bitmap::Load(dir.path() / "none.png", &error).empty());
    EXPECT_NE(error.find("none.png"), std::string::npos);
}

}  // namespace
}  // namespace tb

#include <gtest/gtest.h>

#include <vector>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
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

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t BigEndian32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Where a table of the font starts and how long it is, from the table directory.
std::pair<size_t, size_t> Table(const std::string& font, const char* tag) {
    const size_t tables = (static_cast<unsigned char>(font[4]) << 8) | static_cast<unsigned char>(font[5]);
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = 12 + 16 * i;
        if (font.compare(record, 4, tag) == 0) return {BigEndian32(font, record + 8), BigEndian32(font, record + 12)};
    }
    return {0, 0};
}

struct DamagedFont {
    const char* name;
    std::string (*make)(std::string good);
    // A file whose structure is broken is refused; garbage inside a table the font does
    // find may load, and then draws what it can.
    bool refused;
};

// The kinds of damage a font reader meets: cut files, offsets beyond the end, garbage
// where the glyph index and outlines should be. A file cut in half, overwritten
// outlines and table offsets beyond the end each crashed stb_truetype.
const DamagedFont kDamagedFonts[] = {
    {"cut after its header", [](std::string f) { return f.substr(0, 200); }, true},
    {"cut in half", [](std::string f) { return f.substr(0, f.size() / 2); }, true},
    {"glyph locations beyond the end",
     [](std::string f) {
         auto [at, size] = Table(f, "loca");
         for (size_t i = at; i < at + size && i < f.size(); ++i) f[i] = '\xff';
         return f;
     },
     false},
    {"outlines overwritten",
     [](std::string f) {
         auto [at, size] = Table(f, "glyf");
         for (size_t i = at; i < at + size && i < f.size(); ++i) f[i] = static_cast<char>(i * 131 + 7);
         return f;
     },
     false},
    {"character map overwritten",
     [](std::string f) {
         auto [at, size] = Table(f, "cmap");
         for (size_t i = at + 4; i < at + size && i < f.size(); ++i) f[i] = static_cast<char>(0xF0 | (i & 0xF));
         return f;
     },
     false},
    {"table offsets beyond the end",
     [](std::string f) {
         for (size_t i = 0; i < 19; ++i) f[12 + 16 * i + 8] = '\x7f';
         return f;
     },
     true},
    {"header of a font, then garbage", [](std::string f) { return f.substr(0, 12) + std::string(4000, '\x41'); }, true},
};

// A damaged font never brings the game down: a broken file is refused with its path;
// garbage inside a table may load, and its broken glyphs draw as nothing.
TEST(Font, DamagedFontsAreRefusedOrDrawnSafely) {
    const std::string good = ReadFile("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
    ASSERT_GT(good.size(), 10000u);
    test::TempDir dir;
    test::LogCapture log;
    for (const DamagedFont& d : kDamagedFonts) {
        SCOPED_TRACE(d.name);
        const auto file = dir.path() / "damaged.ttf";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << d.make(good);
        std::string error;
        std::unique_ptr<Font> font = Font::FromFile(file, &error);
        EXPECT_EQ(font == nullptr, d.refused) << error;
        if (!font) {
            EXPECT_NE(error.find(file.string()), std::string::npos) << error;
            continue;
        }
        for (float size : {12.0f, 40.0f, 300.0f}) {
            font->MeasureWidth("The quick brown fox jumps over the lazy dog 0123456789 \xC3\xA9\xE9\xB3\xA5", size);
            for (uint32_t c = 0; c < 600; ++c) font->GetGlyph(c, size);
            EXPECT_TRUE(std::isfinite(font->LineHeight(size)));
        }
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

// A damaged chunk length in a few bytes of PNG is refused with the picture's name before
// the decoder takes memory for it (it asked for 2 GB): in a chunk inside the file, and in
// a last chunk cut short inside its checksum, where only its length and type are left.
TEST(Bitmap, APngWhoseChunkClaimsMoreThanTheFileHoldsIsRefused) {
    test::TempDir dir;
    Bitmap b(4, 4, Color::FromBytes(10, 20, 30));
    ASSERT_TRUE(b.WritePng(dir.path() / "pic.png"));
    std::ifstream in(dir.path() / "pic.png", std::ios::binary);
    const std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(good.size(), 40u);
    // The chunk after the header (at byte 33) now claims about 1.2 GB.
    std::vector<uint8_t> inside = good;
    inside[33] = 0x4a;
    // The header, then a last chunk of 2 GB's claim cut off three bytes into its checksum.
    std::vector<uint8_t> cut(good.begin(), good.begin() + 33);
    cut.insert(cut.end(), {0x78, 0xda, 0x63, 0xfc, 'I', 'D', 'A', 'T', 0xae, 0x42, 0x82});
    for (const auto& [name, bytes] : {std::pair{"a chunk inside the file", inside}, std::pair{"the last chunk", cut}}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_TRUE(Bitmap::Decode(bytes, "damaged.png", &error).empty());
        EXPECT_NE(error.find("damaged.png"), std::string::npos) << error;
        EXPECT_NE(error.find("a chunk claims more bytes than the file holds"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tb

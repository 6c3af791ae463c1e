/*
 * Checks how text is measured, wrapped, aligned, drawn and loaded from templates, with expected
 * numbers worked out from the font's own units or from a second Text used as a probe. The fixture
 * puts a canvas on a headless engine and hangs each Text under it. A test then sets plain fields
 * on the component and reads the sizes, layout or draw list again, with no refresh call in
 * between, so a result left over from the earlier field values fails it.
 */
#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Text.h"
#include "UIFixture.h"

namespace tb {
namespace {

class Texts : public test::UIFixture {
protected:
    // The element has centred anchors and a centred pivot, so its local space runs from minus half
    // to plus half of `box` on both axes. The alignment test counts on this.
    Text* MakeText(const std::string& s, int size, Vector2 box) {
        Text* t = MakeRect("Label", canvas, {0.5f, 0.5f}, box)->gameObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = size;
        return t;
    }
    void SetUp() override {
        // The base must run first: it starts the engine and adds the UI module that the canvas is
        // made under.
        UIFixture::SetUp();
        canvas = MakeCanvas();
    }
    GameObject* canvas = nullptr;
};

TEST_F(Texts, TheBuiltInArialIsLiberationSansWithArialsWidths) {
    Font* font = Font::Get("Arial.ttf");
    ASSERT_NE(font, nullptr) << "fonts-liberation2 must be installed (scripts/setup)";
    EXPECT_EQ(font, Font::Get("Arial.ttf")) << "one shared font";
    // Advance widths of the face in units of 1/2048 em: H 1479, e 1139, l 455, o 1139.
    Text* hello = MakeText("Hello", 100, {1000, 200});
    // The l counts twice: 4667 / 2048 * 100 is about 227.88. The plain sum leaves no room for
    // kerning.
    EXPECT_NEAR(hello->preferredWidth(), (1479 + 1139 + 455 + 455 + 1139) / 2048.0f * 100, 1e-3f);
    EXPECT_FLOAT_EQ(hello->preferredWidth(), hello->preferredWidth()) << "stable";
    hello->fontSize = 50;
    EXPECT_NEAR(hello->preferredWidth(), (1479 + 1139 + 455 + 455 + 1139) / 2048.0f * 50, 1e-3f);
    // One line: ascent 1854, descent 434, gap 67.
    EXPECT_NEAR(hello->preferredHeight(), (1854 + 434 + 67) / 2048.0f * 50, 1e-3f);
    hello->text = "Hell";
    EXPECT_NEAR(hello->preferredWidth(), (1479 + 1139 + 455 + 455) / 2048.0f * 50, 1e-3f) << "a new text, measured again";
    EXPECT_NEAR(font->Advance(0x00FC, 100), 1139 / 2048.0f * 100, 1e-3f) << "u with diaeresis, past ASCII";
    EXPECT_NEAR(font->Advance(0x00FC, 100), font->GetGlyph(0x00FC, 100).advance, 1e-3f) << "as the glyph draws";
}

TEST_F(Texts, LinesWrapAtSpacesWithinTheWidth) {
    Text* probe = MakeText("one two", 40, {1000, 100});
    const float oneTwo = probe->preferredWidth();
    // One unit more than "one two" needs keeps rounding from wrapping it early, yet leaves no room
    // for "three".
    Text* t = MakeText("one two three", 40, {oneTwo + 1, 100});
    const TextLayout& l = t->layout();
    ASSERT_EQ(l.lines().size(), 2u);
    EXPECT_EQ(l.lines()[0].glyphCount, 8u) << "'one two ' stays on the first line";
    EXPECT_NEAR(l.lines()[0].width, oneTwo, 1e-3f) << "the trailing space does not count";
    // `firstGlyph` indexes the glyph array that all lines share, not one per line.
    EXPECT_EQ(l.glyphs()[l.lines()[1].firstGlyph].codepoint, static_cast<uint32_t>('t'));
    EXPECT_NEAR(t->preferredHeight(), 2 * Font::Get("Arial.ttf")->LineHeight(40), 1e-3f);
    // The probe keeps its leading space, so the two parts add up to the whole string.
    EXPECT_NEAR(t->preferredWidth(), probe->preferredWidth() + MakeText(" three", 40, {1000, 100})->preferredWidth(), 1e-2f)
        << "the preferred width is the unwrapped one";

    // A word longer than the width breaks where it must; a line break always breaks.
    Text* longWord = MakeText("abcdefghijklmnop\nq", 40, {100, 100});
    // The line break accounts for two lines; the long word has to split at least once to give the
    // third.
    EXPECT_GE(longWord->layout().lines().size(), 3u);
    for (const TextLayout::Line& line : longWord->layout().lines()) EXPECT_LE(line.width, 100.0f);
    longWord->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    // With overflow on, only the line break still splits the text.
    EXPECT_EQ(longWord->layout().lines().size(), 2u);
}

TEST_F(Texts, AlignmentPlacesTheLinesInTheRectangle) {
    Text* t = MakeText("Level 7", 30, {400, 200});
    const float w = t->preferredWidth();
    const float lineHeight = Font::Get("Arial.ttf")->LineHeight(30);
    struct Case {
        TextAnchor anchor;
        float x;    // line start in local space
        float top;  // top of the line box
    };
    // The 400 x 200 box spans -200 to 200 across and -100 to 100 upwards. At the lower right, the
    // line therefore starts its own width before 200 and its top is one line height above -100.
    const Case cases[] = {
        {TextAnchor::UpperLeft, -200, 100},
        {TextAnchor::MiddleCenter, -w / 2, lineHeight / 2},
        {TextAnchor::LowerRight, 200 - w, -100 + lineHeight},
    };
    Font* f = Font::Get("Arial.ttf");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        t->alignment = c.anchor;
        const TextLayout::Line& line = t->layout().lines()[0];
        EXPECT_NEAR(line.x, c.x, 1e-3f);
        // The line gap is split evenly above and below the glyphs: at size 30 it is 67 / 2048 *
        // 30, about 0.98, so the lead is about 0.49.
        const float lead = (lineHeight - f->Ascent(30) + f->Descent(30)) / 2;  // the descent counts negative
        EXPECT_NEAR(line.baseline, c.top - lead - f->Ascent(30), 1e-3f);
    }
}

TEST_F(Texts, TextDrawsAsGlyphQuadsFromTheFontAtlasInOneBatch) {
    Text* t = MakeText("Hi there", 32, {400, 100});
    t->color = Color(1, 0, 0, 1);
    const UIDrawList& list = ui->BuildDrawList();
    // "Hi there" has eight characters, but the space gives no quad.
    ASSERT_EQ(list.quads().size(), 7u) << "one quad per visible character";
    ASSERT_EQ(list.batches().size(), 1u);
    const Texture2D* atlas = list.batches()[0].texture;
    ASSERT_EQ(atlas, &t->resolvedFont()->atlas());
    // The quads are laid left to right and their atlas area holds ink.
    for (size_t i = 1; i < list.quads().size(); ++i)
        EXPECT_GT(list.quads()[i].v[0].position.x, list.quads()[i - 1].v[0].position.x);
    const UIQuad& h = list.quads()[0];
    EXPECT_EQ(h.color, Color(1, 0, 0, 1));
    int ink = 0;
    // Corners 0 and 2 are diagonal opposites, so their uv scaled by the atlas size bounds the
    // glyph's pixels.
    const int x0 = static_cast<int>(h.v[0].uv.x * atlas->width()), x1 = static_cast<int>(h.v[2].uv.x * atlas->width());
    const int y0 = static_cast<int>(h.v[0].uv.y * atlas->height()), y1 = static_cast<int>(h.v[2].uv.y * atlas->height());
    // A coverage atlas: one byte a pixel, row y at v = y / height.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ink += atlas->pixels()[static_cast<size_t>(y * atlas->width() + x)] > 128 ? 1 : 0;
    EXPECT_GT(ink, 20) << "the H is in the atlas";
    // The glyph's height is about the face's capital height, 1409/2048 of the size.
    EXPECT_NEAR(h.v[1].position.y - h.v[0].position.y, 1409 / 2048.0f * 32, 1.5f);
}

TEST_F(Texts, BestFitTakesTheLargestSizeThatFits) {
    Text* t = MakeText("A rather long caption", 20, {150, 40});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 60;
    // Without wrapping the caption stays on one line, so the width of 150 sets the limit: below
    // size 20 a line is under 24 high, well inside 40.
    t->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    const int size = t->effectiveFontSize();
    EXPECT_LT(size, 20);
    EXPECT_GE(size, 8);
    Text* check = MakeText(t->text, size, {1000, 100});
    EXPECT_LE(check->preferredWidth(), 150.0f);
    // One size up must be too wide, which proves that the chosen size is the largest and not
    // merely one that fits.
    check->fontSize = size + 1;
    EXPECT_GT(check->preferredWidth(), 150.0f);
}

TEST_F(Texts, TemplatesNameTheFontAndTheSettingsByName) {
    GameObject* label = Instantiate(MakePrefab(R"({"name": "Label", "rectTransform": true, "components": [
      {"type": "Text", "text": "Level 7", "font": "Arial.ttf", "fontSize": 48, "alignment": "MiddleCenter",
       "horizontalOverflow": "Overflow", "color": "#FFFFFF"}]})"), canvas->transform());
    ASSERT_NE(label, nullptr) << log.lines().back().text;
    Text* t = label->GetComponent<Text>();
    EXPECT_EQ(t->font, Font::Get("Arial.ttf"));
    EXPECT_EQ(t->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(t->horizontalOverflow, Text::HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->color, Color::white());

    // An unknown font name fails the whole instantiation, rather than giving a label with some
    // other font.
    EXPECT_EQ(Instantiate(MakePrefab(R"({"name": "Bad", "rectTransform": true, "components": [
      {"type": "Text", "font": "Comic.ttf"}]})")), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no font \"Comic.ttf\""));
}

}  // namespace
}  // namespace tb

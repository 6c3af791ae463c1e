/*
 * Lays out a string in a rectangle and draws it glyph by glyph, with an optional caret on top.
 * Settings gathers the public fields into one TextSettings, and two caches are keyed by that and
 * the string: layout() keeps what is drawn, Measure() keeps trial layouts for preferred sizes and
 * best fit. Since callers write the fields directly, both caches compare their inputs on each call
 * instead of waiting to be told of a change.
 */
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawContext.h"

namespace tb {
namespace {

// A setting that affects the layout but is not compared here would leave both caches stale.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing && a.alignment == b.alignment &&
           a.wrap == b.wrap && a.truncate == b.truncate && a.rect == b.rect;
}

}  // namespace

// `color` is inherited, so its default for text is assigned in the body.
Text::Text() { color = {50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f}; }

// The caret is not a template field; SetCaret supplies it at run time.
void Text::Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>();
    t.Field("text", &Text::text).Field("font", &Text::font).Field("fontSize", &Text::fontSize);
    t.Field("lineSpacing", &Text::lineSpacing).Field("alignment", &Text::alignment);
    t.Field("horizontalOverflow", &Text::horizontalOverflow).Field("verticalOverflow", &Text::verticalOverflow);
    t.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    t.Field("resizeTextMinSize", &Text::resizeTextMinSize).Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

// The fallback is looked up on each call and `font` stays null.
Font* Text::resolvedFont() const { return font ? font : Font::Get("Arial.ttf"); }

TextSettings Text::Settings(int size, bool wrap) const {
    TextSettings s;
    s.font = resolvedFont();
    s.fontSize = static_cast<float>(size);
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    if (const RectTransform* rt = rectTransform()) s.rect = rt->rect();
    return s;
}

// Binary search over whole sizes, which relies on larger text never fitting where smaller text
// does not. From 10 to 40 it tries 25 first; if that fits, 33 is next, otherwise 17.
int Text::BestFitSize() const {
    // The largest size whose lines fit the rectangle; the smallest when none does.
    int lo = Mathf::Max(1, resizeTextMinSize), hi = Mathf::Max(lo, resizeTextMaxSize);
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    while (lo < hi) {
        // Rounds up so the range always shrinks: with lo 10 and hi 11 it tries 11, whereas
        // rounding down would try 10 again forever.
        const int mid = (lo + hi + 1) / 2;
        TextSettings s = Settings(mid, wrap);
        // Lines past the bottom must count as not fitting, even when drawing would cut them.
        s.truncate = false;
        // Refers to the single shared measure_, so read it before measuring another size.
        const TextLayout& m = Measure(s);
        const bool fits = m.height() <= s.rect.height + 1e-3f && m.width() <= s.rect.width + 1e-3f;
        if (fits) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}

int Text::effectiveFontSize() const { return resizeTextForBestFit ? BestFitSize() : fontSize; }

const TextLayout& Text::layout() const {
    const TextSettings s = Settings(effectiveFontSize(), horizontalOverflow == HorizontalWrapMode::Wrap);
    if (!laidOut_ || laidOutText_ != text || !SameSettings(s, laidOutSettings_)) {
        layout_.Build(text, s);
        laidOutText_ = text;
        laidOutSettings_ = s;
        laidOut_ = true;
    }
    return layout_;
}

const TextLayout& Text::Measure(const TextSettings& s) const {
    if (!measured_ || measuredText_ != text || !SameSettings(s, measuredSettings_)) {
        measure_.Build(text, s);
        measuredText_ = text;
        measuredSettings_ = s;
        measured_ = true;
    }
    return measure_;
}

// Asks at `fontSize` even when best fit is on, since the best fit itself depends on the rectangle
// being given.
float Text::preferredWidth() const { return Measure(Settings(fontSize, false)).width(); }

float Text::preferredHeight() const {
    // Wraps at the present width, so the answer can change once a layout sets a new width.
    return Measure(Settings(fontSize, horizontalOverflow == HorizontalWrapMode::Wrap)).height();
}

void Text::SetCaret(bool visible, size_t byteIndex, Color color, float width) {
    caretVisible_ = visible;
    caretIndex_ = byteIndex;
    caretColor_ = color;
    caretWidth_ = width;
}

void Text::Populate(UIDrawContext& ctx) const {
    Font* f = resolvedFont();
    if (!f || !rectTransform()) return;
    const TextLayout& l = layout();
    // A best-fit search here rebuilds only measure_, so `l` stays valid.
    const float size = static_cast<float>(effectiveFontSize());
    // Glyphs are baked at the pixels they will cover, so text stays sharp at any scale.
    const int pixels = Mathf::Max(1, Mathf::RoundToInt(size * ctx.pixelScale()));
    // Undoes the rounding to whole pixels: size 14 at scale 1.1 bakes at 15 pixels, and each pixel
    // then spans 14/15 of a unit, so the text keeps its laid-out size.
    const float unitsPerPixel = size / static_cast<float>(pixels);
    const Color c = drawnColor();
    for (const TextLayout::PlacedGlyph& g : l.glyphs()) {
        if (g.codepoint == ' ') continue;
        const Font::Glyph& glyph = f->GetGlyph(g.codepoint, static_cast<float>(pixels));
        if (glyph.quad.width <= 0.0f) continue;
        const TextLayout::Line& line = l.lines()[static_cast<size_t>(g.line)];
        const float x = line.x + g.x, y = line.baseline;
        const Rect quad = Rect::MinMaxRect(x + glyph.quad.xMin() * unitsPerPixel, y + glyph.quad.yMin() * unitsPerPixel,
                                           x + glyph.quad.xMax() * unitsPerPixel, y + glyph.quad.yMax() * unitsPerPixel);
        ctx.AddRect(&f->atlas(), quad, glyph.uv, c);
    }
    // Comes after the glyphs to lie over them, and is reached for an empty text too.
    if (caretVisible_) {
        const Vector2 at = l.CaretPosition(caretIndex_, text.size());
        ctx.AddRect(nullptr, Rect(at.x, at.y - l.descent(), caretWidth_, l.ascent() + l.descent()), Rect(0, 0, 1, 1),
                    caretColor_);
    }
}

bool FieldCodec<Font*, void>::Read(const nlohmann::json& j, Font*& v, LoadContext& ctx) {
    // An explicit null is valid and selects the fallback of resolvedFont.
    if (j.is_null()) return v = nullptr, true;
    if (!j.is_string()) {
        ctx.Error(std::string("expected a font name or resource path, found ") + codec::KindOf(j));
        return false;
    }
    // A .ttf under the assets, else a font the render module knows by name ("Arial.ttf").
    const std::string name = j.get<std::string>();
    const std::filesystem::path file = Resources::Locate(name, {"", ".ttf"});
    v = Font::Get(file.empty() ? name : file.string());
    if (!v) ctx.Error("no font \"" + name + "\" (built in: \"Arial.ttf\", \"Arial Bold.ttf\"; else a .ttf under the assets)");
    return v != nullptr;
}

TB_REGISTER_COMPONENT(Text);

}  // namespace tb

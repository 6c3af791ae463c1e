/*
 * Breaks text into lines and places them in a rectangle. Build walks the characters once, storing
 * pen positions relative to the line start, and closes each line through FinishLine; Place then
 * drops lines that do not fit and gives the rest their position. Glyphs refer to lines by index
 * and lines to glyphs by range, so the two lists must be changed together. The caret and hit
 * queries read the result of the last build.
 */
#include "platform/ui/TextLayout.h"

#include "platform/render/Font.h"
#include "platform/ui/Utf8.h"

namespace tb {
namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

}  // namespace

void TextLayout::FinishLine(size_t firstGlyph, size_t endGlyph) {
    Line line;
    line.firstGlyph = firstGlyph;
    line.glyphCount = endGlyph - firstGlyph;
    if (line.glyphCount > 0) {
        const PlacedGlyph& last = glyphs_[endGlyph - 1];
        line.penEnd = last.x + last.advance;
        // Trailing spaces take no part in alignment.
        size_t end = endGlyph;
        while (end > firstGlyph && glyphs_[end - 1].codepoint == ' ') --end;
        // With advances 8, 8 and 4, "ab " gets width 16 but penEnd 20. A line of spaces alone has
        // width 0.
        line.width = end > firstGlyph ? glyphs_[end - 1].x + glyphs_[end - 1].advance : 0.0f;
    }
    lines_.push_back(line);
}

void TextLayout::Build(std::string_view text, const TextSettings& s) {
    glyphs_.clear();
    lines_.clear();
    width_ = height_ = 0;
    if (!s.font) return;
    lineHeight_ = s.font->LineHeight(s.fontSize) * s.lineSpacing;
    ascent_ = s.font->Ascent(s.fontSize);
    descent_ = -s.font->Descent(s.fontSize);  // the font counts below the baseline as negative
    const float maxWidth = s.rect.width;
    size_t lineStart = 0;
    size_t lastSpace = kNone;
    float pen = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const uint32_t cp = utf8::Next(text, i);
        // Skipping the carriage return makes "\r\n" a single break.
        if (cp == '\r') continue;
        if (cp == '\n') {
            FinishLine(lineStart, glyphs_.size());
            lineStart = glyphs_.size();
            lastSpace = kNone;
            pen = 0;
            continue;
        }
        const float advance = s.font->Advance(cp, s.fontSize);
        // A space never starts a new line, it hangs over the edge. Requiring a glyph on the line
        // lets a character wider than the rectangle stand alone instead of leaving empty lines.
        if (s.wrap && cp != ' ' && pen + advance > maxWidth && glyphs_.size() > lineStart) {
            if (lastSpace != kNone) {
                // Break after the last space; the word begun since moves down whole.
                const size_t moved = lastSpace + 1;
                // With width 50 and advances of 10, the second b of "aaa bbb" overflows at pen 50.
                // The first b, at 40, moves to 0 and the pen to 10. If the space was the last
                // glyph, nothing moves and the pen returns to 0.
                const float shift = moved < glyphs_.size() ? glyphs_[moved].x : pen;
                FinishLine(lineStart, moved);
                lineStart = moved;
                for (size_t k = moved; k < glyphs_.size(); ++k) {
                    glyphs_[k].x -= shift;
                    // FinishLine has already added the closed line, so the count is now the index
                    // of the new one.
                    glyphs_[k].line = static_cast<int>(lines_.size());
                }
                pen -= shift;
            } else {
                FinishLine(lineStart, glyphs_.size());
                lineStart = glyphs_.size();
                pen = 0;
            }
            lastSpace = kNone;
        }
        glyphs_.push_back({cp, at, pen, advance, static_cast<int>(lines_.size())});
        if (cp == ' ') lastSpace = glyphs_.size() - 1;
        pen += advance;
    }
    // Runs even without glyphs, so empty text has one line and a final newline opens an empty one.
    FinishLine(lineStart, glyphs_.size());
    Place(s);
}

void TextLayout::Place(const TextSettings& s) {
    if (s.truncate && lineHeight_ > 0.0f) {
        // A height of 50 holds two lines of 20. The allowance keeps an exact multiple from losing
        // a line to rounding.
        const size_t fit = static_cast<size_t>(Mathf::Max(0.0f, Mathf::Floor(s.rect.height / lineHeight_ + 1e-4f)));
        if (lines_.size() > fit) {
            lines_.resize(fit);
            // Glyphs of dropped lines must go too, or their line index would point past the end of
            // the list.
            glyphs_.resize(fit > 0 ? lines_.back().firstGlyph + lines_.back().glyphCount : 0);
        }
    }
    height_ = lineHeight_ * static_cast<float>(lines_.size());
    const float fx = HorizontalFraction(s.alignment);
    const float fy = VerticalFractionFromTop(s.alignment);
    // Here y points up. In a rectangle 100 high with its top at 50, middle alignment puts text 40
    // high at 50 - 60 * 0.5 = 20.
    const float top = s.rect.yMax() - (s.rect.height - height_) * fy;
    // The glyphs' own height sits in the middle of each line's height.
    const float lead = (lineHeight_ - (ascent_ + descent_)) * 0.5f;
    for (size_t k = 0; k < lines_.size(); ++k) {
        Line& line = lines_[k];
        width_ = Mathf::Max(width_, line.width);
        line.x = s.rect.xMin() + (s.rect.width - line.width) * fx;
        line.baseline = top - static_cast<float>(k) * lineHeight_ - lead - ascent_;
    }
}

Vector2 TextLayout::CaretPosition(size_t byteIndex, size_t textSize) const {
    if (lines_.empty()) return {};
    for (const PlacedGlyph& g : glyphs_) {
        if (g.byteIndex >= byteIndex && byteIndex < textSize) {
            const Line& line = lines_[static_cast<size_t>(g.line)];
            return {line.x + g.x, line.baseline};
        }
    }
    const Line& last = lines_.back();
    return {last.x + last.penEnd, last.baseline};
}

size_t TextLayout::IndexAt(Vector2 local, size_t textSize) const {
    if (lines_.empty()) return textSize;
    // The line under the point, then the nearer side of the character under it.
    size_t lineIndex = lines_.size() - 1;
    for (size_t k = 0; k < lines_.size(); ++k) {
        // Lines run downwards, so the first whose lower edge is not above the point is taken.
        // Points above the text get the first line, points below it the last.
        if (local.y >= lines_[k].baseline - descent_) {
            lineIndex = k;
            break;
        }
    }
    const Line& line = lines_[lineIndex];
    for (size_t k = line.firstGlyph; k < line.firstGlyph + line.glyphCount; ++k) {
        const PlacedGlyph& g = glyphs_[k];
        // A glyph at 10 with advance 8 splits at 14: left of that the caret goes before it,
        // otherwise the next glyph is tried.
        if (local.x < line.x + g.x + g.advance * 0.5f) return g.byteIndex;
    }
    const size_t next = line.firstGlyph + line.glyphCount;
    return next < glyphs_.size() ? glyphs_[next].byteIndex : textSize;
}

}  // namespace tb

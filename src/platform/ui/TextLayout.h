#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/render/Rect.h"
#include "platform/ui/TextAnchor.h"

namespace tb {

class Font;

struct TextSettings {
    Font* font = nullptr;
    float fontSize = 14.0f;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Break lines at spaces (or, for a word longer than the width, anywhere) to stay
    // within the rectangle's width.
    bool wrap = true;
    // Drop the lines that do not fit the rectangle's height.
    bool truncate = false;
    Rect rect;  // local space of the text's RectTransform
};

// Text laid out in lines: where each character's pen position is, line by line, placed
// in a rectangle by the alignment. No kerning: widths are the sums of the advances, as
// the screens were measured. Keeps its storage between builds.
class TextLayout {
public:
    struct PlacedGlyph {
        uint32_t codepoint;
        size_t byteIndex;  // where the character starts in the text
        float x;           // pen position, relative to its line's start
        float advance;
        int line;
    };
    struct Line {
        size_t firstGlyph = 0, glyphCount = 0;
        float x = 0;          // left end, local space
        float baseline = 0;   // local space
        float width = 0;      // without trailing spaces
        float penEnd = 0;     // with them: where a caret after the line stands
    };

    void Build(std::string_view text, const TextSettings& settings);

    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    const std::vector<Line>& lines() const { return lines_; }
    // The widest line and the height of all lines.
    float width() const { return width_; }
    float height() const { return height_; }
    float lineHeight() const { return lineHeight_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }

    // The baseline point where a caret before the character at `byteIndex` stands (the
    // end of the text for an index past it).
    Vector2 CaretPosition(size_t byteIndex, size_t textSize) const;
    // The character boundary nearest to a local point, as a byte index.
    size_t IndexAt(Vector2 local, size_t textSize) const;

private:
    void FinishLine(size_t firstGlyph, size_t endGlyph);
    void Place(const TextSettings& s);

    std::vector<PlacedGlyph> glyphs_;
    std::vector<Line> lines_;
    float width_ = 0, height_ = 0, lineHeight_ = 0, ascent_ = 0, descent_ = 0;
};

}  // namespace tb

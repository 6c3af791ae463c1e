#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Rect.h"
#include "platform/render/Texture2D.h"

namespace tb {

// A TrueType font drawn through a glyph atlas that fills as text asks for glyphs (each
// codepoint at each pixel size once). Sizes are em heights in pixels, as the
// interface's font sizes are. Built on FreeType, which reads damaged files safely.
class Font {
public:
    struct Glyph {
        Rect quad;     // pixels relative to the pen on the baseline, y up
        Rect uv;       // in the atlas
        float advance; // pen movement, pixels
    };

    // Font resources by name: "Arial.ttf" (and "Arial", "LegacyRuntime.ttf") is the
    // metric-compatible Liberation Sans, "Arial Bold.ttf" (and "Arial Bold") its bold
    // face; any other name is a TTF file path. Loaded once
    // and kept for the process; null and a logged error when the file cannot be read.
    static Font* Get(std::string_view name);
    static std::unique_ptr<Font> FromFile(const std::filesystem::path& file, std::string* error = nullptr);
    // The same from a font file's bytes; `name` (its path) is what a refusal names.
    static std::unique_ptr<Font> FromBytes(std::string name, std::vector<unsigned char> data, std::string* error = nullptr);
    ~Font();

    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;  // negative: below the baseline
    float LineHeight(float pixelSize) const;
    float Kerning(uint32_t left, uint32_t right, float pixelSize) const;
    // Pen movement after the code point at exactly this em size, without baking the
    // glyph: the canvas lays text out in its own units and bakes at the drawn size.
    float Advance(uint32_t codepoint, float pixelSize) const;
    // Width of one line of UTF-8 text (kerning included).
    float MeasureWidth(std::string_view utf8, float pixelSize);
    const Glyph& GetGlyph(uint32_t codepoint, float pixelSize);

    Texture2D& atlas() { return atlas_; }
    const std::string& name() const { return name_; }

    // Reads one UTF-8 codepoint and advances `text`; broken bytes give U+FFFD.
    static uint32_t NextCodepoint(std::string_view& text);

private:
    Font(std::string name, std::vector<unsigned char> data);
    Glyph Rasterise(uint32_t codepoint, int pixelSize);
    float Scale(float pixelSize) const;

    std::string name_;
    std::vector<unsigned char> data_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Texture2D atlas_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;  // shelf packing of the atlas
};

}  // namespace tb

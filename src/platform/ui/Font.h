#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Rect.h"

namespace tb {

class LoadContext;

// A TrueType face for texts: metrics for laying text out, and an atlas of glyphs baked
// at the pixel sizes the screens ask for. Sizes are em sizes: a text of size 100 has
// an em square 100 canvas units high.
//
// Fonts come by resource path ("<path>.ttf" under the assets) or by the built-in name
// "Arial.ttf", which is Liberation Sans (metric-compatible with the face the screens
// were designed with), from the system's fonts-liberation2 package.
class Font : public Object {
public:
    // A glyph's place in the atlas and its box around the pen point on the baseline,
    // in pixels of its baked size (y up).
    struct Glyph {
        Rect atlasRect;  // pixels of the atlas; empty for blank glyphs
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    static std::unique_ptr<Font> Load(const std::filesystem::path& file);
    // The built-in font of that name, else the resource at that path; null with an
    // error logged when neither exists.
    static Font* Get(std::string_view nameOrPath);
    static bool IsBuiltinName(std::string_view name);

    bool HasGlyph(uint32_t codepoint) const;
    // Horizontal distance the pen moves after the code point, at em size `size`.
    float Advance(uint32_t codepoint, float size) const;
    // Above and below the baseline (both positive), and from one baseline to the next.
    float Ascent(float size) const { return ascent_ * size; }
    float Descent(float size) const { return descent_ * size; }
    float LineHeight(float size) const { return (ascent_ + descent_ + lineGap_) * size; }

    // Bakes the glyph at `pixelSize` pixels per em on first use.
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
    const Bitmap& atlas() const { return atlas_; }
    // Moves on whenever glyphs already handed out change their texture coordinates
    // (the atlas grew or started over); a draw list built across such a change is stale.
    uint32_t atlasLayout() const { return atlasLayout_; }
    // Counts such changes across every font.
    static uint32_t atlasLayoutChanges();

    ~Font() override;

private:
    struct Face;
    bool Init(std::vector<unsigned char> data);
    bool Place(int w, int h, int& x, int& y);
    void LayoutChanged();

    std::unique_ptr<Face> face_;
    // Font units to em fractions.
    float ascent_ = 0, descent_ = 0, lineGap_ = 0, emPerUnit_ = 0;
    std::array<float, 128> asciiAdvance_{};  // in em
    std::unordered_map<uint64_t, Glyph> glyphs_;
    Bitmap atlas_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint32_t atlasLayout_ = 1;
};

// Template fields name a font by built-in name or resource path.
template <class V, class>
struct FieldCodec;
template <>
struct FieldCodec<Font*, void> {
    static bool Read(const nlohmann::json& j, Font*& v, LoadContext& ctx);
};

}  // namespace tb

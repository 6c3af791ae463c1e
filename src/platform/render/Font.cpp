#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <map>

#include "platform/core/Debug.h"

namespace tb {
namespace {

constexpr int kAtlasSize = 1024;
constexpr const char* kSansFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr const char* kSansBoldFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

// The built-in faces by the names the screens were designed with; empty for a file path.
const char* BuiltInFile(std::string_view name) {
    if (name == "Arial.ttf" || name == "Arial" || name == "LegacyRuntime.ttf") return kSansFile;
    if (name == "Arial Bold.ttf" || name == "Arial Bold") return kSansBoldFile;
    return nullptr;
}

uint64_t Key(uint32_t codepoint, int pixelSize) { return (uint64_t(pixelSize) << 32) | codepoint; }

int PixelSize(float size) { return std::max(1, int(std::lround(size))); }

}  // namespace

struct Font::Impl {
    stbtt_fontinfo info;
};

Font::Font(std::string name, std::vector<unsigned char> data)
    : name_(std::move(name)), data_(std::move(data)), impl_(std::make_unique<Impl>()),
      atlas_(kAtlasSize, kAtlasSize, TextureFormat::Alpha8) {
    atlas_.wrapMode = TextureWrapMode::Clamp;
    std::vector<uint8_t> empty(size_t(kAtlasSize) * kAtlasSize, 0);
    atlas_.SetAlphaRegion(0, 0, kAtlasSize, kAtlasSize, empty.data());
}

Font::~Font() = default;

std::unique_ptr<Font> Font::FromFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.empty()) {
        if (error) *error = "cannot read the font " + file.string();
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font(file.filename().string(), std::move(data)));
    const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->impl_->info, font->data_.data(), offset)) {
        if (error) *error = "not a TrueType font: " + file.string();
        return nullptr;
    }
    return font;
}

Font* Font::Get(std::string_view name) {
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    auto it = fonts.find(name);
    if (it != fonts.end()) return it->second.get();
    const char* builtIn = BuiltInFile(name);
    std::string error;
    std::unique_ptr<Font> font = FromFile(builtIn ? std::filesystem::path(builtIn) : std::filesystem::path(name), &error);
    if (!font) {
        Debug::LogError(error + (builtIn ? " (install fonts-liberation2)" : ""));
        return nullptr;
    }
    font->name_ = std::string(name);
    return fonts.emplace(std::string(name), std::move(font)).first->second.get();
}

float Font::Scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize); }

float Font::Ascent(float pixelSize) const {
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    return ascent * Scale(pixelSize);
}

float Font::Descent(float pixelSize) const {
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    return descent * Scale(pixelSize);
}

float Font::LineHeight(float pixelSize) const {
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    return (ascent - descent + gap) * Scale(pixelSize);
}

float Font::Kerning(uint32_t left, uint32_t right, float pixelSize) const {
    return stbtt_GetCodepointKernAdvance(&impl_->info, int(left), int(right)) * Scale(float(PixelSize(pixelSize)));
}

float Font::Advance(uint32_t codepoint, float pixelSize) const {
    int index = stbtt_FindGlyphIndex(&impl_->info, int(codepoint));
    if (index == 0 && codepoint != ' ') index = stbtt_FindGlyphIndex(&impl_->info, '?');  // as Rasterise draws it
    int advance, bearing;
    stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &bearing);
    return advance * Scale(pixelSize);
}

float Font::MeasureWidth(std::string_view text, float pixelSize) {
    float width = 0.0f;
    uint32_t previous = 0;
    while (!text.empty()) {
        const uint32_t c = NextCodepoint(text);
        if (previous) width += Kerning(previous, c, pixelSize);
        width += GetGlyph(c, pixelSize).advance;
        previous = c;
    }
    return width;
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint, float pixelSize) {
    const int px = PixelSize(pixelSize);
    auto it = glyphs_.find(Key(codepoint, px));
    if (it != glyphs_.end()) return it->second;
    return glyphs_.emplace(Key(codepoint, px), Rasterise(codepoint, px)).first->second;
}

Font::Glyph Font::Rasterise(uint32_t codepoint, int pixelSize) {
    const stbtt_fontinfo& info = impl_->info;
    int index = stbtt_FindGlyphIndex(&info, int(codepoint));
    if (index == 0 && codepoint != ' ') index = stbtt_FindGlyphIndex(&info, '?');  // missing glyphs read as '?'
    const float scale = Scale(float(pixelSize));
    int advance, bearing;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
    Glyph g{{}, {}, advance * scale};
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return g;
    if (penX_ + w + 1 > kAtlasSize) penX_ = 1, penY_ += rowHeight_ + 1, rowHeight_ = 0;
    if (penY_ + h + 1 > kAtlasSize) {
        // Full: start over. Text already laid out this frame may show wrong glyphs once.
        Debug::LogWarning("font atlas of " + name_ + " is full; clearing it");
        glyphs_.clear();
        std::vector<uint8_t> empty(size_t(kAtlasSize) * kAtlasSize, 0);
        atlas_.SetAlphaRegion(0, 0, kAtlasSize, kAtlasSize, empty.data());
        penX_ = penY_ = 1, rowHeight_ = 0;
    }
    std::vector<uint8_t> bitmap(size_t(w) * size_t(h));
    stbtt_MakeGlyphBitmap(&info, bitmap.data(), w, h, w, scale, scale, index);
    // Atlas rows are stored top first, and row r samples at v = r / size: flip the glyph so
    // its top lands at the higher v.
    std::vector<uint8_t> flipped(bitmap.size());
    for (int r = 0; r < h; ++r)
        std::copy_n(&bitmap[size_t(r) * size_t(w)], w, &flipped[size_t(h - 1 - r) * size_t(w)]);
    atlas_.SetAlphaRegion(penX_, penY_, w, h, flipped.data());
    const float inv = 1.0f / kAtlasSize;
    g.quad = Rect(float(x0), float(-y1), float(w), float(h));  // stb counts y down from the baseline
    g.uv = Rect(penX_ * inv, penY_ * inv, w * inv, h * inv);
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return g;
}

uint32_t Font::NextCodepoint(std::string_view& text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(0);
    int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || size_t(length) > text.size()) {
        text.remove_prefix(1);
        return 0xFFFD;
    }
    uint32_t c = length == 1 ? b0 : (b0 & (0xFF >> (length + 1)));
    for (int i = 1; i < length; ++i) {
        if ((byte(size_t(i)) & 0xC0) != 0x80) {
            text.remove_prefix(size_t(i));
            return 0xFFFD;
        }
        c = (c << 6) | (byte(size_t(i)) & 0x3F);
    }
    text.remove_prefix(size_t(length));
    return c;
}

}  // namespace tb

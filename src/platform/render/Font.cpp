#include "platform/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <cstring>
#include <map>

#include "platform/core/Debug.h"
#include "platform/core/WholeFile.h"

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

// The size fills the upper 32 bits and the code point the lower, so the same letter at two sizes
// gives two entries.
uint64_t Key(uint32_t codepoint, int pixelSize) { return (uint64_t(pixelSize) << 32) | codepoint; }

// Whole pixels from 1 to 4096: 15.5 gives 16 and 0.3 gives 1. The cap comes before the rounding so
// that a huge size cannot overflow the int.
int PixelSize(float size) { return std::max(1, int(std::lround(std::min(size, 4096.0f)))); }

// One FreeType library for the process; fonts are loaded and drawn on the main thread.
FT_Library Library() {
    // Runs once; a failure stays null for the process, and FromBytes reports it as an error.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return library;
}

// Glyphs that do not fit the atlas (a broken font can ask for any size) are left empty.
constexpr int kLargestGlyph = kAtlasSize / 2;

uint64_t BigEndian32(const std::vector<unsigned char>& bytes, size_t at) {
    return uint64_t(bytes[at]) << 24 | uint64_t(bytes[at + 1]) << 16 | uint64_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// Which part of a font file its table directory places beyond the file's end, or "".
// Such a file was cut short or damaged: FreeType would open it and fail glyph by glyph,
// drawing text with holes, so it is refused whole. Collections are left to FreeType.
std::string PartBeyondTheEnd(const std::vector<unsigned char>& font) {
    if (font.size() < 12 || std::memcmp(font.data(), "ttcf", 4) == 0) return {};
    const size_t tables = size_t(font[4]) << 8 | font[5];
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = 12 + 16 * i;
        if (record + 16 > font.size()) return "its table directory";
        if (BigEndian32(font, record + 8) + BigEndian32(font, record + 12) <= font.size()) continue;
        std::string tag(reinterpret_cast<const char*>(&font[record]), 4);
        for (char& c : tag)
            if (c < ' ' || c > '~') c = '?';
        return "its table '" + tag + "'";
    }
    return {};
}

}  // namespace

// FreeType reads every table with bounds checks, so a damaged font file gives errors,
// not a crash. Outlines are drawn unhinted, as designed, at em sizes in pixels.
struct Font::Impl {
    // Owned here. FreeType reads the font's bytes in place, so data_ must stay unchanged and
    // outlive the face.
    FT_Face face = nullptr;
    // The size last set on the face; 0 matches no real size, so the first glyph sets it.
    int sizeSet = 0;
    ~Impl() {
        if (face) FT_Done_Face(face);
    }
    // The glyph for a code point; missing glyphs read as '?', as they are drawn.
    FT_UInt Index(uint32_t codepoint) const {
        FT_UInt index = FT_Get_Char_Index(face, codepoint);
        // Index 0 means the font lacks the character. A missing space is left out, or gaps between
        // words would show question marks.
        if (index == 0 && codepoint != ' ') index = FT_Get_Char_Index(face, '?');
        return index;
    }
    // Font units to pixels at an em of `pixelSize`.
    float Scale(float pixelSize) const { return pixelSize / float(face->units_per_EM); }
    float AdvanceUnits(FT_UInt index) const {
        FT_Fixed advance = 0;
        if (FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) != 0) return 0.0f;
        return float(advance);
    }
};

Font::Font(std::string name, std::vector<unsigned char> data)
    : name_(std::move(name)), data_(std::move(data)), impl_(std::make_unique<Impl>()),
      atlas_(kAtlasSize, kAtlasSize, TextureFormat::Alpha8) {
    atlas_.wrapMode = TextureWrapMode::Clamp;
    // Cleared explicitly, so the gaps between glyphs sample as empty.
    std::vector<uint8_t> empty(size_t(kAtlasSize) * kAtlasSize, 0);
    atlas_.SetAlphaRegion(0, 0, kAtlasSize, kAtlasSize, empty.data());
}

Font::~Font() = default;

std::unique_ptr<Font> Font::FromFile(const std::filesystem::path& file, std::string* error) {
    std::vector<unsigned char> data;
    if (!WholeFile::Read(file, data) || data.empty()) {
        if (error) *error = "cannot read the font " + file.string();
        return nullptr;
    }
    std::unique_ptr<Font> font = FromBytes(file.string(), std::move(data), error);
    if (font) font->name_ = file.filename().string();
    return font;
}

std::unique_ptr<Font> Font::FromBytes(std::string name, std::vector<unsigned char> data, std::string* error) {
    const std::string path = name;
    std::unique_ptr<Font> font(new Font(std::move(name), std::move(data)));
    FT_Library library = Library();
    FT_Face face = nullptr;
    const FT_Error failed = library ? FT_New_Memory_Face(library, font->data_.data(), FT_Long(font->data_.size()), 0, &face)
                                    : FT_Err_Cannot_Open_Resource;
    if (failed != 0 || !face) {
        if (error) *error = "the font " + path + " cannot be read (FreeType error " + std::to_string(failed) + "); use a TrueType file";
        return nullptr;
    }
    font->impl_->face = face;
    if (std::string part = PartBeyondTheEnd(font->data_); !part.empty()) {
        if (error)
            *error = "the font " + path + " is cut short or damaged: " + part + " lies beyond the end of the file (" +
                     std::to_string(font->data_.size()) + " bytes); use a whole TrueType file";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        if (error) *error = "the font " + path + " has no scalable outlines; use a TrueType file";
        return nullptr;
    }
    return font;
}

// The map owns the fonts, so callers must not delete the result. Failures are not stored: each
// further call for a bad name tries the file again and logs again.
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

// With 2048 units to the em, an advance of 1024 units at 16 px is 8 px.
float Font::Scale(float pixelSize) const { return impl_->Scale(pixelSize); }

// The horizontal header's values, as the screens were laid out with.
float Font::Ascent(float pixelSize) const { return float(impl_->face->ascender) * Scale(pixelSize); }

float Font::Descent(float pixelSize) const { return float(impl_->face->descender) * Scale(pixelSize); }

float Font::LineHeight(float pixelSize) const { return float(impl_->face->height) * Scale(pixelSize); }

float Font::Kerning(uint32_t left, uint32_t right, float pixelSize) const {
    if (!FT_HAS_KERNING(impl_->face)) return 0.0f;
    FT_Vector kern{};
    if (FT_Get_Kerning(impl_->face, impl_->Index(left), impl_->Index(right), FT_KERNING_UNSCALED, &kern) != 0) return 0.0f;
    // Uses the rounded size, to match the advances from GetGlyph() that MeasureWidth() adds it to.
    return float(kern.x) * Scale(float(PixelSize(pixelSize)));
}

// Scales by the size as given, without rounding and without drawing; at 15.5 px it differs from
// GetGlyph().advance, which is for 16 px.
float Font::Advance(uint32_t codepoint, float pixelSize) const {
    return impl_->AdvanceUnits(impl_->Index(codepoint)) * Scale(pixelSize);
}

// Draws glyphs not yet cached as it measures, so it can also trigger the clearing of the atlas.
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
    // Rasterise() finishes before the insertion, so the new entry survives a clearing it caused.
    // References returned earlier do not; copy what is needed for longer. Empty results are cached
    // as well.
    return glyphs_.emplace(Key(codepoint, px), Rasterise(codepoint, px)).first->second;
}

Font::Glyph Font::Rasterise(uint32_t codepoint, int pixelSize) {
    FT_Face face = impl_->face;
    const FT_UInt index = impl_->Index(codepoint);
    // Set first, so that each early return below still gives the advance with an empty quad, and
    // the text keeps its spacing.
    Glyph g{{}, {}, impl_->AdvanceUnits(index) * Scale(float(pixelSize))};
    if (impl_->sizeSet != pixelSize) {
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) return g;
        impl_->sizeSet = pixelSize;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return g;
    const FT_Bitmap& bm = face->glyph->bitmap;
    const int w = int(bm.width), h = int(bm.rows);
    // A space ends here, having no pixels.
    if (w <= 0 || h <= 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
    if (w > kLargestGlyph || h > kLargestGlyph) {
        Debug::LogWarning("font " + name_ + ": glyph " + std::to_string(codepoint) + " at " + std::to_string(pixelSize) +
                          " px is larger than the atlas allows; drawn empty");
        return g;
    }
    const int x0 = face->glyph->bitmap_left, y1 = face->glyph->bitmap_top;
    // Starts a new row when the glyph and its one-pixel gap do not fit: at pen x 1000 a width of
    // 30 needs 1031 of 1024. With pen y 1 and a row height of 20, the next row starts at 22.
    if (penX_ + w + 1 > kAtlasSize) penX_ = 1, penY_ += rowHeight_ + 1, rowHeight_ = 0;
    if (penY_ + h + 1 > kAtlasSize) {
        // Full: start over. Text already laid out this frame may show wrong glyphs once.
        Debug::LogWarning("font atlas of " + name_ + " is full; clearing it");
        glyphs_.clear();
        std::vector<uint8_t> empty(size_t(kAtlasSize) * kAtlasSize, 0);
        atlas_.SetAlphaRegion(0, 0, kAtlasSize, kAtlasSize, empty.data());
        // After the reset any glyph up to kLargestGlyph fits: 1 + 512 + 1 is within 1024.
        penX_ = penY_ = 1, rowHeight_ = 0;
    }
    // FreeType's rows come top first (each `pitch` bytes); atlas row r samples at
    // v = r / size: flip the glyph so its top lands at the higher v.
    std::vector<uint8_t> flipped(size_t(w) * size_t(h));
    for (int r = 0; r < h; ++r) {
        // A negative pitch means the rows are stored bottom first, so row r is counted from the
        // end.
        const unsigned char* row = bm.pitch >= 0 ? bm.buffer + size_t(r) * size_t(bm.pitch)
                                                 : bm.buffer + size_t(h - 1 - r) * size_t(-bm.pitch);
        std::copy_n(row, w, &flipped[size_t(h - 1 - r) * size_t(w)]);
    }
    atlas_.SetAlphaRegion(penX_, penY_, w, h, flipped.data());
    const float inv = 1.0f / kAtlasSize;
    // A bitmap top of 12 with height 15 puts the lower edge at -3, below the baseline.
    g.quad = Rect(float(x0), float(y1 - h), float(w), float(h));  // y up from the baseline
    g.uv = Rect(penX_ * inv, penY_ * inv, w * inv, h * inv);
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return g;
}

// Takes one UTF-8 character off the front; `text` must not be empty. At least one byte goes each
// time, so loops over it end. For E2 82 AC the length is 3, the lead byte gives 2, and the steps
// give 130, then 0x20AC.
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
            // Drops only the bytes before the mismatch, which may begin a character itself: E2 41
            // gives 0xFFFD, then 'A'.
            text.remove_prefix(size_t(i));
            return 0xFFFD;
        }
        c = (c << 6) | (byte(size_t(i)) & 0x3F);
    }
    text.remove_prefix(size_t(length));
    return c;
}

}  // namespace tb

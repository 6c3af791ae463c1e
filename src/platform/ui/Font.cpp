/*
 * Turns a .ttf file into metrics in em fractions and an atlas of glyph bitmaps that fills as
 * glyphs are asked for. Load reads the bytes and Init parses them, so a font that Load returns has
 * its face, its ASCII advances and an empty atlas. GetGlyph looks in the cache first; on a miss it
 * has Place reserve room, then copies the coverage into the atlas's alpha. Growing or restarting
 * the atlas goes through LayoutChanged, which moves on the font's own counter and the shared one,
 * so callers can notice outdated texture coordinates.
 */
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
namespace {

constexpr const char* kArialPath = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr int kFirstAtlasSize = 512;
constexpr int kLargestAtlasSize = 4096;
// Larger glyphs are baked at this size and stretched: they would crowd the atlas out.
constexpr int kLargestPixelSize = 256;
constexpr int kGlyphPadding = 1;

uint32_t g_layoutChanges = 0;

const bool registered [[maybe_unused]] = [] {
    Resources::RegisterLoader(typeid(Font), {".ttf"}, [](const std::filesystem::path& file, std::string_view) {
        return std::unique_ptr<Object>(Font::Load(file).release());
    });
    return true;
}();

}  // namespace

// The font info points into `data` instead of copying it, so the bytes must stay in place for as
// long as the font is used.
struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font::~Font() = default;

uint32_t Font::atlasLayoutChanges() { return g_layoutChanges; }

void Font::LayoutChanged() {
    ++atlasLayout_;
    ++g_layoutChanges;
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("Cannot open the font " + file.string());
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto font = std::make_unique<Font>();
    if (!font->Init(std::move(data))) {
        Debug::LogError("Not a TrueType font: " + file.string());
        return nullptr;
    }
    font->setName(file.stem().string());
    return font;
}

bool Font::IsBuiltinName(std::string_view name) { return name == "Arial.ttf" || name == "Arial"; }

Font* Font::Get(std::string_view nameOrPath) {
    // Tried once: a failed load leaves null behind, and later calls return it without trying
    // again.
    if (IsBuiltinName(nameOrPath)) {
        // Shared for the life of the process, as loaded assets are.
        static std::unique_ptr<Font> arial = [] {
            std::unique_ptr<Font> f = Load(kArialPath);
            if (!f) Debug::LogError("The built-in font Arial.ttf needs the fonts-liberation2 package (scripts/setup)");
            return f;
        }();
        return arial.get();
    }
    return Resources::Load<Font>(nameOrPath);
}

bool Font::Init(std::vector<unsigned char> data) {
    face_ = std::make_unique<Face>();
    face_->data = std::move(data);
    const int offset = stbtt_GetFontOffsetForIndex(face_->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face_->info, face_->data.data(), offset)) return false;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    // At one pixel per em this scale turns font units into em fractions: with 2048 units per em,
    // an advance of 1024 becomes 0.5.
    emPerUnit_ = stbtt_ScaleForMappingEmToPixels(&face_->info, 1.0f);
    ascent_ = static_cast<float>(ascent) * emPerUnit_;
    // stb gives the descent as negative, below the baseline; it is stored positive so that
    // LineHeight can add it.
    descent_ = static_cast<float>(-descent) * emPerUnit_;
    lineGap_ = static_cast<float>(gap) * emPerUnit_;
    for (uint32_t c = 0; c < asciiAdvance_.size(); ++c) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(c), &advance, &bearing);
        asciiAdvance_[c] = static_cast<float>(advance) * emPerUnit_;
    }
    atlas_ = Bitmap(kFirstAtlasSize, kFirstAtlasSize, 0xFFFFFF00u);
    return true;
}

bool Font::HasGlyph(uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint)) != 0;
}

float Font::Advance(uint32_t codepoint, float size) const {
    if (codepoint < asciiAdvance_.size()) return asciiAdvance_[codepoint] * size;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * emPerUnit_ * size;
}

// Glyphs sit on shelves filled left to right. A full atlas first doubles (glyphs keep
// their pixels, but their texture coordinates change) and, at its largest, starts over.
bool Font::Place(int w, int h, int& x, int& y) {
    if (w + kGlyphPadding > atlas_.width() || h + kGlyphPadding > atlas_.height()) return false;
    // Closes the shelf when the row is full. After a 20 by 30 glyph at the origin, shelfX_ is 21
    // and shelfHeight_ 31, so the next shelf would start at y 31.
    if (shelfX_ + w + kGlyphPadding > atlas_.width()) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + kGlyphPadding > atlas_.height()) {
        if (atlas_.width() >= kLargestAtlasSize) {
            // References GetGlyph handed out earlier die here with the cleared map. The new glyph
            // fits the emptied atlas, since the first test compared it with this same size.
            glyphs_.clear();
            atlas_ = Bitmap(atlas_.width(), atlas_.height(), 0xFFFFFF00u);
            shelfX_ = shelfY_ = shelfHeight_ = 0;
            LayoutChanged();
            break;
        }
        atlas_.Resize(atlas_.width() * 2, atlas_.height() * 2);
        // The new area must be transparent white, as the rest.
        for (int row = 0; row < atlas_.height(); ++row) {
            // Colour bytes alone are written: the fourth byte holds the coverage of glyphs already
            // baked.
            uint8_t* p = atlas_.Row(row);
            for (int col = 0; col < atlas_.width(); ++col) p[col * 4] = p[col * 4 + 1] = p[col * 4 + 2] = 255;
        }
        LayoutChanged();
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kGlyphPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kGlyphPadding);
    return true;
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    // The size is at most 256, so it fits the low 16 bits: code point 65 at 32 pixels gives 65 *
    // 65536 + 32 = 4259872.
    const uint64_t key = (uint64_t{codepoint} << 16) | static_cast<uint64_t>(pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    const float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, static_cast<float>(pixelSize));
    const int index = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face_->info, index, scale, scale, &x0, &y0, &x1, &y1);
    Glyph g;
    const int w = x1 - x0, h = y1 - y0;
    int ax = 0, ay = 0;
    if (w > 0 && h > 0 && Place(w, h, ax, ay)) {
        std::vector<unsigned char> coverage(static_cast<size_t>(w) * static_cast<size_t>(h));
        stbtt_MakeGlyphBitmap(&face_->info, coverage.data(), w, h, w, scale, scale, index);
        // stb writes rows top down; the atlas runs bottom up.
        for (int row = 0; row < h; ++row) {
            // With h = 10 and ay = 31, stb's row 0 lands on atlas row 40 and its row 9 on row 31.
            // The colour is white already, so coverage goes into alpha alone.
            uint8_t* dst = atlas_.Row(ay + (h - 1 - row)) + ax * 4;
            for (int col = 0; col < w; ++col) dst[col * 4 + 3] = coverage[static_cast<size_t>(row * w + col)];
        }
        atlas_.MarkChanged();
        g.atlasRect = Rect(static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(w), static_cast<float>(h));
        // stb's box has y down from the baseline.
        g.x0 = static_cast<float>(x0);
        g.x1 = static_cast<float>(x1);
        g.y0 = static_cast<float>(-y1);
        g.y1 = static_cast<float>(-y0);
    }
    // Stored only after Place, which may clear the map. Rehashing keeps references valid, so the
    // result holds until the atlas starts over.
    return glyphs_.emplace(key, g).first->second;
}

// JSON null clears the field and counts as success; a value that is not a string leaves the field
// as it was.
bool FieldCodec<Font*, void>::Read(const nlohmann::json& j, Font*& v, LoadContext& ctx) {
    if (j.is_null()) return v = nullptr, true;
    if (!j.is_string()) {
        ctx.Error(std::string("expected a font name or resource path, found ") + codec::KindOf(j));
        return false;
    }
    v = Font::Get(j.get<std::string>());
    if (!v) ctx.Error("no font \"" + j.get<std::string>() + "\" (built in: \"Arial.ttf\"; else a .ttf under the assets)");
    return v != nullptr;
}

}  // namespace tb

#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/MipChain.h"

namespace tb {
namespace {

int BytesPerPixel(TextureFormat f) { return f == TextureFormat::Alpha8 ? 1 : 4; }

bool UsesMipmaps(FilterMode f) { return f == FilterMode::Trilinear; }

// Pictures are assets by path; scenery textures repeat and are mipmapped.
const bool kLoaderRegistered [[maybe_unused]] = [] {
    Resources::RegisterLoader(typeid(Texture2D), {".png", ".jpg"},
                              [](const std::filesystem::path& file, std::string_view) -> std::unique_ptr<Object> {
                                  std::unique_ptr<Texture2D> t = Texture2D::Load(file);
                                  if (t) t->filterMode = FilterMode::Trilinear;
                                  return t;
                              });
    return true;
}();

void ApplySampling(FilterMode filter, TextureWrapMode wrap) {
    const GLint mag = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Only minification has mipmap modes in GL, so Trilinear magnifies with plain linear
    // filtering.
    const GLint min = filter == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : mag;
    const GLint w = wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

}  // namespace

// Sizes below 1 become 1, and the buffer is sized from the clamped members, which are declared
// before it. Filling with 255 makes a new texture opaque white, which white() relies on. Alpha8
// holds coverage, not colour, so it always counts as linear.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool linear)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), format_(format),
      linear_(linear || format == TextureFormat::Alpha8),
      pixels_(size_t(width_) * size_t(height_) * size_t(BytesPerPixel(format)), 255) {}

Texture2D::~Texture2D() {
    // A name from an earlier device generation means nothing to the present one and could belong
    // to another texture there, so it is not deleted.
    if (name_ && gpu_.ValidFor(GraphicsDevice::currentGeneration())) glDeleteTextures(1, &name_);
}

std::unique_ptr<Texture2D> Texture2D::FromBitmap(const Bitmap& bitmap, bool linear) {
    auto t = std::make_unique<Texture2D>(bitmap.width(), bitmap.height(), TextureFormat::RGBA32, linear);
    t->SetPixels(bitmap);
    return t;
}

Texture2D::Texture2D(FromFile, int width, int height, bool linear, std::filesystem::path file)
    : width_(width), height_(height), format_(TextureFormat::RGBA32), linear_(linear), source_(std::move(file)) {}

std::unique_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& file, bool linear) {
    std::string error;
    int width = 0, height = 0;
    if (!Bitmap::ReadSize(file, width, height, &error)) {
        Debug::LogError(error);
        return nullptr;
    }
    std::unique_ptr<Texture2D> t(new Texture2D(FromFile{}, width, height, linear, file));
    t->setName(file.stem().string());
    return t;
}

const std::vector<uint8_t>& Texture2D::pixels() const {
    EnsurePixels();
    return pixels_;
}

// The file was read for its size when loaded; now for its picture. Should it have
// changed or gone since, the texture stays white at its size, with an error.
void Texture2D::EnsurePixels() const {
    if (source_.empty()) return;
    const std::filesystem::path file = std::move(source_);
    // A moved-from path has no guaranteed value, so it is emptied explicitly. As this happens
    // before decoding, a failed decode is not tried again at the next call.
    source_.clear();
    std::string error;
    const Bitmap bitmap = Bitmap::Load(file, &error);
    // White goes in before the size check, so the early return still leaves a full-size buffer for
    // Upload to read.
    pixels_.assign(size_t(width_) * size_t(height_) * 4, 255);
    if (bitmap.width() != width_ || bitmap.height() != height_) {
        Debug::LogError(error.empty() ? "Texture2D: '" + file.string() + "' changed size since it was loaded" : error);
        return;
    }
    std::memcpy(pixels_.data(), bitmap.data(), pixels_.size());
}

// Sampled as the game's pictures are (mipmapped, repeating, sides powers of two): on a
// device that compiles a draw per kind of texture (see ProgramSet) a material without a
// picture then shares the compiled draw of one with a picture, which spares the first
// start of llvmpipe about 140 ms. White at every level, it looks as a 1x1 white would.
Texture2D* Texture2D::white() {
    static Texture2D* texture = [] {
        static Texture2D t(2, 2);
        t.filterMode = FilterMode::Trilinear;
        return &t;
    }();
    return texture;
}

Texture2D* Texture2D::softCircle() {
    static Texture2D* texture = [] {
        const int size = 64;
        Bitmap b(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Solid core, smooth rim: reads as a round blob at a few pixels wide too.
                const float a = Mathf::Clamp01((1.0f - r) / 0.45f);
                b.SetPixel(x, y, Color(1, 1, 1, a * a * (3.0f - 2.0f * a)));
            }
        static Texture2D t(size, size);
        t.SetPixels(b);
        // Repeating would let filtering blend one edge with the opposite one.
        t.wrapMode = TextureWrapMode::Clamp;
        return &t;
    }();
    return texture;
}

void Texture2D::SetPixels(const Bitmap& bitmap) {
    if (format_ != TextureFormat::RGBA32 || bitmap.width() != width_ || bitmap.height() != height_) {
        Debug::LogError("Texture2D::SetPixels: the picture must be RGBA of the texture's size");
        return;
    }
    source_.clear();  // the file's picture is not wanted any more
    // A texture loaded from a file has no buffer until it is decoded, so it may still be empty
    // here.
    pixels_.resize(size_t(width_) * size_t(height_) * 4);
    std::memcpy(pixels_.data(), bitmap.data(), pixels_.size());
    ++version_;
}

// A rectangle that does not fit entirely, or a texture of another format, is ignored without a
// log. The source rows are packed, w bytes each. version_ stays as it is, so that Bind can send
// just the dirty part.
void Texture2D::SetAlphaRegion(int x, int y, int w, int h, const uint8_t* alpha) {
    if (format_ != TextureFormat::Alpha8 || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_)
        return;
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[size_t(y + row) * size_t(width_) + size_t(x)], alpha + size_t(row) * size_t(w), size_t(w));
    // Equal x edges mean nothing is pending. Otherwise the two rectangles merge into their common
    // box, end edges exclusive: 2,2 to 6,6 and 10,1 to 12,3 become 2,1 to 12,6.
    if (dirtyX1_ == dirtyX0_) {
        dirtyX0_ = x, dirtyY0_ = y, dirtyX1_ = x + w, dirtyY1_ = y + h;
    } else {
        dirtyX0_ = std::min(dirtyX0_, x), dirtyY0_ = std::min(dirtyY0_, y);
        dirtyX1_ = std::max(dirtyX1_, x + w), dirtyY1_ = std::max(dirtyY1_, y + h);
    }
}

void Texture2D::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    const uint32_t generation = GraphicsDevice::currentGeneration();
    if (!gpu_.ValidFor(generation)) {
        name_ = 0;  // made by a device that is gone: nothing to free
        glGenTextures(1, &name_);
        gpu_.generation = generation;
        gpu_.version = 0;
    }
    glBindTexture(GL_TEXTURE_2D, name_);
    if (gpu_.version != version_) {
        Upload();
    } else if (dirtyX1_ > dirtyX0_) {
        UploadDirtyRegion();
    }
    if (uploadedFilter_ != filterMode || uploadedWrap_ != wrapMode) {
        // Mipmaps for a texture first uploaded without them: the whole chain goes up.
        if (UsesMipmaps(filterMode) && !uploadedMips_) return Upload();
        ApplySampling(filterMode, wrapMode);
        uploadedFilter_ = filterMode;
        uploadedWrap_ = wrapMode;
    }
}

uint32_t Texture2D::samplingKey() const {
    const auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    const bool levels = UsesMipmaps(filterMode) && (width_ > 1 || height_ > 1);
    return uint32_t(format_ == TextureFormat::Alpha8) | uint32_t(linear_) << 1 | uint32_t(filterMode) << 2 |
           uint32_t(wrapMode == TextureWrapMode::Clamp) << 4 | uint32_t(levels) << 5 |
           uint32_t(powerOfTwo(width_)) << 6 | uint32_t(powerOfTwo(height_)) << 7;
}

#ifdef __EMSCRIPTEN__
// WebGL 2 has no texture swizzle: coverage goes up as white pixels with that alpha.
static std::vector<uint8_t> WhiteWithAlpha(const uint8_t* coverage, int width, int height, int stride) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] = coverage[size_t(y) * size_t(stride) + size_t(x)];
    return rgba;
}
#endif

void Texture2D::Upload() const {
    EnsurePixels();
    uploadedMips_ = false;
#ifdef __EMSCRIPTEN__
    if (format_ == TextureFormat::Alpha8) {
        const std::vector<uint8_t> rgba = WhiteWithAlpha(pixels_.data(), width_, height_, width_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else
#endif
    if (format_ == TextureFormat::Alpha8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
        // Coverage reads as white with that alpha, so text and sprites share one program.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    } else {
        // Pictures are kept top row first; GL's row 0 is v = 0, the bottom of the picture.
        const size_t row = size_t(width_) * 4;
        std::vector<uint8_t> flipped(pixels_.size());
        for (int y = 0; y < height_; ++y)
            std::memcpy(&flipped[size_t(height_ - 1 - y) * row], &pixels_[size_t(y) * row], row);
        const GLint internal = linear_ ? GL_RGBA8 : GL_SRGB8_ALPHA8;
        glTexImage2D(GL_TEXTURE_2D, 0, internal, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        uploadedMips_ = UsesMipmaps(filterMode);
        if (uploadedMips_) {
            int level = 1;
            for (const MipChain::Level& m : MipChain::Build(flipped.data(), width_, height_, !linear_))
                glTexImage2D(GL_TEXTURE_2D, level++, internal, m.width, m.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             m.rgba.data());
        }
    }
    // Coverage (nothing mipmaps it today) keeps the device's own mipmaps.
    if (UsesMipmaps(filterMode) && !uploadedMips_) {
        glGenerateMipmap(GL_TEXTURE_2D);
        uploadedMips_ = true;
    }
    ApplySampling(filterMode, wrapMode);
    uploadedFilter_ = filterMode;
    uploadedWrap_ = wrapMode;
    gpu_.version = version_;
    dirtyX0_ = dirtyX1_ = dirtyY0_ = dirtyY1_ = 0;
}

void Texture2D::UploadDirtyRegion() const {
#ifdef __EMSCRIPTEN__
    const int w = dirtyX1_ - dirtyX0_, h = dirtyY1_ - dirtyY0_;
    const std::vector<uint8_t> rgba =
        WhiteWithAlpha(&pixels_[size_t(dirtyY0_) * size_t(width_) + size_t(dirtyX0_)], w, h, width_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, dirtyX0_, dirtyY0_, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    dirtyX0_ = dirtyX1_ = dirtyY0_ = dirtyY1_ = 0;
    return;
#endif
    glPixelStorei(GL_UNPACK_ROW_LENGTH, width_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, dirtyX0_, dirtyY0_, dirtyX1_ - dirtyX0_, dirtyY1_ - dirtyY0_, GL_RED,
                    GL_UNSIGNED_BYTE, &pixels_[size_t(dirtyY0_) * size_t(width_) + size_t(dirtyX0_)]);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    dirtyX0_ = dirtyX1_ = dirtyY0_ = dirtyY1_ = 0;
}

}  // namespace tb

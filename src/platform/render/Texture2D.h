#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Bitmap.h"
#include "platform/render/GpuHandle.h"

namespace tb {

enum class TextureFormat {
    RGBA32,  // colour; sampled as sRGB unless made linear
    Alpha8,  // coverage (font atlases); samples as white with this alpha
};
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

// A 2D texture: pixels kept in memory, uploaded to the device when first drawn and
// again after they change. Made without a device, so headless runs can hold them. A
// texture loaded from a file knows its size from the file's header and decodes the
// picture only when something asks for its pixels (a draw, a test): a headless run
// never decodes one.
// RGBA pictures are kept top row first and drawn with v = 0 at their bottom. An asset:
// Resources::Load<Texture2D>("Textures/Bark") reads "Textures/Bark.png".
class Texture2D : public Object {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool linear = false);
    ~Texture2D() override;

    static std::unique_ptr<Texture2D> FromBitmap(const Bitmap& bitmap, bool linear = false);
    // Null and a logged error naming the file when it cannot be read.
    static std::unique_ptr<Texture2D> Load(const std::filesystem::path& file, bool linear = false);
    // A shared white texture that stands in for "no texture" (2x2, trilinear).
    static Texture2D* white();
    // A soft round spot, the default look of particles.
    static Texture2D* softCircle();

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool linear() const { return linear_; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    // Whole RGBA32 picture (sizes must match).
    void SetPixels(const Bitmap& bitmap);
    // A rectangle of Alpha8 bytes; only this part is uploaded again. Alpha8 rows are not
    // flipped: row y samples at v = (y + 0.5) / height (the font atlas counts that way).
    void SetAlphaRegion(int x, int y, int w, int h, const uint8_t* alpha);
    const std::vector<uint8_t>& pixels() const;

    // Render side: binds to `unit`, uploading first if needed.
    void Bind(int unit) const;
    // What a device's compiled draw depends on in this texture, below 256: its format and
    // colour space, filter, wrap, whether it has smaller levels and whether its sides
    // are powers of two. Textures with one key sample alike in compiled code (see
    // ProgramSet).
    uint32_t samplingKey() const;

private:
    struct FromFile {};
    Texture2D(FromFile, int width, int height, bool linear, std::filesystem::path file);
    void EnsurePixels() const;
    void Upload() const;
    void UploadDirtyRegion() const;

    int width_, height_;
    TextureFormat format_;
    bool linear_;
    mutable std::vector<uint8_t> pixels_;
    mutable std::filesystem::path source_;  // the picture waits there while not empty
    uint32_t version_ = 1;
    // Changed rectangle since the last upload (Alpha8 updates), empty when w == 0.
    mutable int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;
    mutable GpuHandle gpu_;
    mutable unsigned name_ = 0;
    mutable FilterMode uploadedFilter_ = FilterMode::Bilinear;
    mutable TextureWrapMode uploadedWrap_ = TextureWrapMode::Repeat;
    mutable bool uploadedMips_ = false;  // the device holds the smaller levels too
};

}  // namespace tb

#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tb {

// Pixels in memory, 8-bit RGBA, rows from the bottom up (as textures are sampled,
// with v = 0 at the bottom). Sprites and the font atlas keep their pixels here; the
// renderer uploads a bitmap the first time it draws it and again whenever `version`
// has moved on.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint32_t version() const { return version_; }

    uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) * 4; }
    const uint8_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) * 4; }
    // Colour at (x, y) as 0xRRGGBBAA.
    uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t rgba);
    // Writers that change pixels through Row() say so here.
    void MarkChanged() { ++version_; }
    // Grows the canvas keeping every pixel where it was (the new area is clear).
    void Resize(int width, int height);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 1;
};

}  // namespace tb

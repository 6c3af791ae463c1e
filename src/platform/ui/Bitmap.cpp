/*
 * Keeps each pixel as four bytes in R, G, B, A order and packs them by shifts, so 0xRRGGBBAA
 * values read the same whatever the machine's byte order. SetPixel and Resize move version_ on
 * themselves. Coordinates are not range-checked: callers keep x and y inside the bitmap.
 */
#include "platform/ui/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace tb {

Bitmap::Bitmap(int width, int height, uint32_t fill) : width_(width), height_(height) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(fill >> 24), static_cast<uint8_t>(fill >> 16),
                              static_cast<uint8_t>(fill >> 8), static_cast<uint8_t>(fill)};
    pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = bytes[i % 4];
}

uint32_t Bitmap::GetPixel(int x, int y) const {
    const uint8_t* p = Row(y) + x * 4;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void Bitmap::SetPixel(int x, int y, uint32_t rgba) {
    uint8_t* p = Row(y) + x * 4;
    p[0] = static_cast<uint8_t>(rgba >> 24);
    p[1] = static_cast<uint8_t>(rgba >> 16);
    p[2] = static_cast<uint8_t>(rgba >> 8);
    p[3] = static_cast<uint8_t>(rgba);
    ++version_;
}

void Bitmap::Resize(int width, int height) {
    // A new width moves the start of each row above the first, so the overlap is copied row by
    // row: from 4x4 to 8x2, 2 rows of 16 bytes land 32 bytes apart.
    std::vector<uint8_t> grown(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    const int rows = std::min(height, height_);
    const size_t rowBytes = static_cast<size_t>(std::min(width, width_)) * 4;
    for (int y = 0; y < rows; ++y)
        std::memcpy(grown.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4, Row(y), rowBytes);
    // Row() computes from width_, so the old size stays in place until the copying is done.
    pixels_ = std::move(grown);
    width_ = width;
    height_ = height;
    ++version_;
}

}  // namespace tb

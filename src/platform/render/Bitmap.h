#pragma once
#include <span>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace tb {

// RGBA pixels in memory, 8 bits a channel, the top row first (as PNG files store them).
// Screenshots read back into one; textures are made from one.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color fill = Color::clear());

    // Reads a PNG (or any format stb_image knows); an empty bitmap and a message in
    // `error` when the file is missing or broken.
    static Bitmap Load(const std::filesystem::path& file, std::string* error = nullptr);
    // Only the picture's size, from the file's header; false and a message as Load.
    static bool ReadSize(const std::filesystem::path& file, int& width, int& height, std::string* error = nullptr);
    // The same from the file's bytes; `name` is what a message calls them.
    static Bitmap Decode(std::span<const uint8_t> bytes, const std::string& name, std::string* error = nullptr);
    // Creates the folder if needed; false (and a logged error) when writing fails.
    bool WritePng(const std::filesystem::path& file) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }

    // x from the left, y from the top.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Mean colour of a rectangle clipped to the bitmap (tests read regions, not pixels).
    Color Average(int x, int y, int w, int h) const;
    // Turns a bottom-row-first buffer (as GL reads back) into this order.
    void FlipVertically();

private:
    static Bitmap Adopt(unsigned char* pixels, int w, int h);
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace tb

#include "platform/render/Bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/WholeFile.h"

namespace tb {
namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

}  // namespace

// Negative sides become 0 and give an empty bitmap. The buffer's size uses the clamped members, so
// they must stay declared before `pixels_`.
Bitmap::Bitmap(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(size_t(width_) * size_t(height_) * 4) {
    const uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], rgba, 4);
}

// A picture's header may claim any size; one beyond this (256 MB of pixels) is refused
// before memory for it is taken.
constexpr int kLargestSide = 8192;

static bool TooLarge(int w, int h, const std::string& name, std::string* error) {
    // Each side is judged alone: 8192 passes and 8193 is refused. True means refused, with the
    // message already filled in.
    if (w <= kLargestSide && h <= kLargestSide) return false;
    if (error)
        *error = "cannot read image " + name + ": " + std::to_string(w) + " x " + std::to_string(h) +
                 " pixels is larger than " + std::to_string(kLargestSide) + " on a side";
    return true;
}

// Pictures are PNG files, and only those reach stb_image: its decoders of other formats
// read past their input on damaged files (a 15-byte PNM crashes it). A PNG whose chunks
// claim more bytes than the file holds is refused too: stb_image grows its buffer to a
// chunk's claimed length (gigabytes for a few damaged bytes) before it finds the data
// missing.
static bool IsWholePng(std::span<const uint8_t> bytes, const std::string& name, std::string* error) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        if (error) *error = "cannot read image " + name + ": not a PNG file";
        return false;
    }
    // Every chunk whose length and type are there: the last one too, when the file ends
    // inside its checksum (stb_image sizes its buffer from the length it has read).
    size_t at = 8;
    while (at + 8 <= bytes.size()) {
        const size_t length = size_t(bytes[at]) << 24 | size_t(bytes[at + 1]) << 16 | size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length + 12 > bytes.size() - at) {
            if (error) *error = "cannot read image " + name + ": a chunk claims more bytes than the file holds";
            return false;
        }
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return true;  // cut short after its last whole chunk: stb_image says what is missing
}

Bitmap Bitmap::Load(const std::filesystem::path& file, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!WholeFile::Read(file, bytes)) {
        if (error) *error = "cannot read image " + file.string() + ": the file cannot be read";
        return {};
    }
    return Decode(bytes, file.string(), error);
}

Bitmap Bitmap::Decode(std::span<const uint8_t> bytes, const std::string& name, std::string* error) {
    if (!IsWholePng(bytes, name, error)) return {};
    int w = 0, h = 0, channels = 0;
    // Asks for the size without decoding, so an oversized picture costs no pixel memory. If the
    // header cannot be read, the decode below fails and supplies the reason. stb_image takes its
    // length as an int, hence the test against INT32_MAX.
    if (bytes.size() <= size_t(INT32_MAX) && stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels) &&
        TooLarge(w, h, name, error))
        return {};
    // The final 4 asks for RGBA whatever the file holds, which Adopt relies on when it copies w *
    // h * 4 bytes; `channels` receives the file's own count.
    unsigned char* pixels = bytes.size() > size_t(INT32_MAX) ? nullptr
                            : stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        if (error) *error = "cannot read image " + name + ": " + (bytes.size() > size_t(INT32_MAX) ? "too large" : stbi_failure_reason());
        return {};
    }
    return Adopt(pixels, w, h);
}

// Takes stb_image's pixels into a bitmap and frees them.
Bitmap Bitmap::Adopt(unsigned char* pixels, int w, int h) {
    Bitmap b;
    b.width_ = w;
    b.height_ = h;
    b.pixels_.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return b;
}

// The size from the PNG's own header (its first chunk, IHDR), without decoding.
bool Bitmap::ReadSize(const std::filesystem::path& file, int& width, int& height, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just past the size: 8 of signature, 4 of chunk length, 4 of type, 4 of width
    // and 4 of height.
    uint8_t head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const std::string name = file.string();
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot read image " + name + ": " + why;
        return false;
    };
    // A short read sets the fail bit just as a failed open does, so the file's existence decides
    // which message is given.
    if (!in) return fail(std::filesystem::exists(file) ? "too short for a picture" : "the file cannot be read");
    // Only the 8 signature bytes are passed, so the chunk walk ends before it starts and nothing
    // but the signature is tested.
    if (!IsWholePng(std::span<const uint8_t>(head, 8), name, error)) return false;
    if (std::memcmp(head + 12, "IHDR", 4) != 0) return fail("its first chunk is not IHDR");
    auto u32 = [&](int at) { return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3]; };
    // PNG numbers are big-endian: bytes 0, 0, 1, 0 make 256. The outputs are written only after
    // every test has passed.
    const uint32_t w = u32(16), h = u32(20);
    if (w == 0 || h == 0 || w > uint32_t(INT32_MAX) || h > uint32_t(INT32_MAX)) return fail("no picture in it");
    width = int(w);
    height = int(h);
    return true;
}

bool Bitmap::WritePng(const std::filesystem::path& file) const {
    std::error_code ec;
    // The error code keeps this from throwing. It is not read, because a folder that could not be
    // made shows up as a failed write below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (empty() || !stbi_write_png(file.string().c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
        Debug::LogError("could not write the picture " + file.string());
        return false;
    }
    return true;
}

Color Bitmap::GetPixel(int x, int y) const {
    // Outside the bitmap a read gives clear and SetPixel does nothing, so callers may run over the
    // edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Bitmap::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

Color Bitmap::Average(int x, int y, int w, int h) const {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // A rectangle wholly outside leaves an empty range, and the count of zero below returns clear
    // before it can divide.
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    double sum[4] = {0, 0, 0, 0};
    int n = 0;
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx, ++n) {
            const uint8_t* p = &pixels_[(size_t(yy) * size_t(width_) + size_t(xx)) * 4];
            for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
    if (n == 0) return Color::clear();
    // Averages and scales to 0 to 1 in one factor: two pixels with red 255 and 0 give 255 / 510 =
    // 0.5. Alpha is averaged like the colours and does not weight them.
    const double k = 1.0 / (255.0 * n);
    return {float(sum[0] * k), float(sum[1] * k), float(sum[2] * k), float(sum[3] * k)};
}

void Bitmap::FlipVertically() {
    const size_t row = size_t(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows in pairs towards the middle: with height 5, rows 0 and 4, then 1 and 3, while row
    // 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &pixels_[size_t(y) * row];
        uint8_t* b = &pixels_[size_t(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

}  // namespace tb

/*
 * Turns the bytes of a WAVE file into interleaved float samples in two steps. ReadHeader walks the
 * chunk list through a caller's read function and yields either an error or the format and place
 * of the samples; Convert then makes floats of those bytes. Decode runs both over a file held in
 * memory. Errors travel as text in the result, and an empty text means success, so it has to be
 * looked at before the other fields are used.
 */
#include "platform/audio/WavDecoder.h"

#include <cstring>
#include <optional>

namespace tb {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Bytes are joined low byte first, whatever the host's byte order or the pointer's alignment: 0x44
// 0xAC gives 0xAC44, which is 44100.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

// The "fmt " chunk; an extensible header names its real format in the sub-format GUID,
// whose first two bytes are the plain format tag.
std::optional<Format> ReadFormat(std::span<const std::uint8_t> chunk, std::string& error) {
    // The fixed fields end with two bytes at offset 14, so 16 bytes are the least that can be
    // read.
    if (chunk.size() < 16) {
        error = "its format chunk is too short";
        return std::nullopt;
    }
    const std::uint8_t* p = chunk.data();
    // The byte rate at offset 8 is skipped. A rate too large for an int turns negative here and is
    // refused by CheckFormat.
    Format f{U16(p), U16(p + 2), static_cast<int>(U32(p + 4)), U16(p + 12), U16(p + 14)};
    if (f.tag == kFormatExtensible) {
        if (chunk.size() < 40) {
            error = "its extensible format chunk is too short";
            return std::nullopt;
        }
        // `bits` still comes from offset 14; only the tag is replaced.
        f.tag = U16(p + 24);
    }
    return f;
}

// Empty when the format can be converted. The block size check also protects ReadHeader's
// remainder: once it passes, blockAlign is 2, 4 or 8, never zero.
std::string CheckFormat(const Format& f) {
    const bool pcm16 = f.tag == kFormatPcm && f.bits == 16;
    const bool float32 = f.tag == kFormatFloat && f.bits == 32;
    if (!pcm16 && !float32)
        return "its sample format (tag " + std::to_string(f.tag) + ", " + std::to_string(f.bits) +
               " bits) is not supported; use 16-bit PCM or 32-bit float";
    if (f.channels != 1 && f.channels != 2)
        return "it has " + std::to_string(f.channels) + " channels; use mono or stereo";
    if (f.frequency <= 0 || f.frequency > 384000)
        return "its sample rate " + std::to_string(f.frequency) + " is out of range";
    if (f.blockAlign != f.channels * f.bits / 8)
        return "its block size " + std::to_string(f.blockAlign) + " does not match its channels and bits";
    return {};
}

}  // namespace

WavDecoder::Header WavDecoder::ReadHeader(std::uint64_t fileSize, const ReadAt& read) {
    Header h;
    std::uint8_t riff[12];
    if (fileSize < 12 || !read(0, 12, riff) || !Tag(riff, "RIFF") || !Tag(riff + 8, "WAVE")) {
        h.error = "it is not a RIFF/WAVE file";
        return h;
    }
    std::optional<Format> format;
    bool haveData = false;
    std::uint64_t at = 12;
    // The condition keeps `room` below from wrapping under zero; fewer than 8 bytes left over end
    // the walk.
    while (at + 8 <= fileSize) {
        std::uint8_t head[8];
        if (!read(at, 8, head)) break;
        const std::uint64_t size = U32(head + 4);
        const std::uint64_t room = fileSize - at - 8;
        if (Tag(head, "data")) {
            // Streamed or cut-off files claim more than they hold; play what is there.
            h.truncated = size > room;
            // The walk goes on after a complete data chunk, so the format chunk may follow it.
            // With several data chunks the last one counts.
            h.dataOffset = at + 8;
            h.dataBytes = size > room ? room : size;
            haveData = true;
        } else if (size > room) {
            h.error = "a chunk runs past the end of the file";
            return h;
        } else if (Tag(head, "fmt ")) {
            // Only the first 40 bytes mean anything to us; a long chunk is not read whole.
            std::vector<std::uint8_t> chunk(size < 64 ? size : 64);
            if (!read(at + 8, chunk.size(), chunk.data())) {
                h.error = "its format chunk cannot be read";
                return h;
            }
            format = ReadFormat(chunk, h.error);
            if (!format) return h;
        }
        // Only a data chunk gets here with too large a size, and nothing can follow it.
        if (size > room) break;
        // A 5-byte chunk at 12 puts the next one at 12 + 8 + 5 + 1 = 26.
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    if (!format) {
        h.error = "it has no format chunk";
        return h;
    }
    if (!haveData) {
        h.error = "it has no data chunk";
        return h;
    }
    h.error = CheckFormat(*format);
    if (!h.error.empty()) return h;
    // A trailing partial frame is dropped.
    h.dataBytes -= h.dataBytes % static_cast<std::uint64_t>(format->blockAlign);
    // Three bytes with a block size of 4 are cut to none and end here; ten would leave 8.
    if (h.dataBytes == 0) {
        h.error = "it holds no samples";
        return h;
    }
    // Filled in only on success, so frames() of a failed header is 0.
    h.channels = format->channels;
    h.frequency = format->frequency;
    h.tag = format->tag;
    h.bits = format->bits;
    return h;
}

void WavDecoder::Convert(const Header& h, std::span<const std::uint8_t> data, std::vector<float>& out) {
    // Needs a header that ReadHeader accepted, since `bits` of 0 would divide by zero.
    const size_t count = data.size() / static_cast<size_t>(h.bits / 8);
    out.resize(count);
    for (size_t i = 0; i < count; ++i) {
        if (h.tag == kFormatPcm) {
            // The signed cast brings back negative values: 0x8000 becomes -32768 and then -1.0,
            // while 32767 ends just below 1.
            out[i] = static_cast<float>(static_cast<std::int16_t>(U16(data.data() + 2 * i))) / 32768.0f;
        } else {
            // Float samples keep their bit pattern and are not clamped.
            std::uint32_t bits = U32(data.data() + 4 * i);
            std::memcpy(&out[i], &bits, sizeof bits);
        }
    }
}

WavDecoder::Result WavDecoder::Decode(std::span<const std::uint8_t> bytes) {
    Result r;
    const Header h = ReadHeader(bytes.size(), [&](std::uint64_t offset, std::size_t n, std::uint8_t* out) {
        // The offset is tested first so that the subtraction cannot wrap.
        if (offset > bytes.size() || n > bytes.size() - offset) return false;
        if (n > 0) std::memcpy(out, bytes.data() + offset, n);  // an empty read may come with no buffer
        return true;
    });
    r.truncated = h.truncated;
    r.error = h.error;
    if (!r.error.empty()) return r;
    // ReadHeader has already limited the range to bytes that exist, so the subspan fits.
    Convert(h, bytes.subspan(h.dataOffset, h.dataBytes), r.samples);
    r.channels = h.channels;
    r.frequency = h.frequency;
    return r;
}

}  // namespace tb

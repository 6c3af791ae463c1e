#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tb {

// Reads the RIFF/WAVE files the game's sounds come in: 16-bit PCM or 32-bit float,
// mono or stereo, plain or WAVE_FORMAT_EXTENSIBLE headers. Every size in the file is
// checked against the bytes that are really there, so a damaged file gives an error
// instead of a read past the end.
//
// The header can be read alone (ReadHeader), from the few bytes of its chunk headers:
// a clip that nobody plays (a headless run) needs only its length. Its samples are
// converted later from the bytes the header points at.
class WavDecoder {
public:
    struct Header {
        int channels = 0;
        int frequency = 0;
        std::uint16_t tag = 0;  // 1 PCM, 3 float
        int bits = 0;
        std::uint64_t dataOffset = 0;  // where the samples start in the file
        std::uint64_t dataBytes = 0;   // whole frames only
        // The data chunk claims more bytes than the file holds; `dataBytes` is what is there.
        bool truncated = false;
        // Empty on success; otherwise what is wrong, in words for the log.
        std::string error;
        int frames() const { return channels > 0 && bits > 0 ? int(dataBytes / std::uint64_t(channels * bits / 8)) : 0; }
    };
    struct Result {
        std::vector<float> samples;  // interleaved, -1..1 for PCM
        int channels = 0;
        int frequency = 0;
        bool truncated = false;
        std::string error;
    };
    // Reads `n` bytes at `offset` into `out`; false when the file has fewer.
    using ReadAt = std::function<bool(std::uint64_t offset, std::size_t n, std::uint8_t* out)>;

    static Result Decode(std::span<const std::uint8_t> bytes);
    // The header of a file of `fileSize` bytes, read through `read`.
    static Header ReadHeader(std::uint64_t fileSize, const ReadAt& read);
    // The samples of `data`, the `header.dataBytes` bytes at its data offset.
    static void Convert(const Header& header, std::span<const std::uint8_t> data, std::vector<float>& out);
};

}  // namespace tb

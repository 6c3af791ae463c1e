#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tb {

// Reads the RIFF/WAVE files the game's sounds come in: 16-bit PCM or 32-bit float,
// mono or stereo, plain or WAVE_FORMAT_EXTENSIBLE headers. Every size in the file is
// checked against the bytes that are really there, so a damaged file gives an error
// instead of a read past the end.
class WavDecoder {
public:
    struct Result {
        std::vector<float> samples;  // interleaved, -1..1 for PCM
        int channels = 0;
        int frequency = 0;
        // The data chunk claims more bytes than the file holds; `samples` has what is there.
        bool truncated = false;
        // Empty on success; otherwise what is wrong, in words for the log.
        std::string error;
    };

    static Result Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace tb

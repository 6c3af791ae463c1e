#pragma once
#include <cstdint>
#include <span>

#include "platform/audio/WavDecoder.h"

namespace tb {

// Reads Ogg Vorbis files (the music and the long sounds ship compressed), mono or
// stereo, through libvorbisfile. Anything it cannot decode, damaged or not Vorbis at all,
// gives an error instead of samples.
class OggDecoder {
public:
    using Result = WavDecoder::Result;
    // What the stream holds, read from its headers and its last page without decoding.
    struct Info {
        int channels = 0;
        int frequency = 0;
        int frames = 0;
        std::string error;  // empty on success
    };

    static Info ReadInfo(std::span<const std::uint8_t> bytes);
    static Result Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace tb

#pragma once
#include <cstdint>
#include <span>

#include "platform/audio/WavDecoder.h"

namespace tb {

// Reads Ogg Vorbis files (the music and the long sounds ship compressed), mono or
// stereo, through stb_vorbis. Anything it cannot decode, damaged or not Vorbis at all,
// gives an error instead of samples.
class OggDecoder {
public:
    using Result = WavDecoder::Result;

    static Result Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace tb

// Sound files: the WAV decoder.
#include "FuzzSupport.h"
#include "platform/audio/WavDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tb::WavDecoder::Result r = tb::WavDecoder::Decode({data, size});
    // An empty error means the sound was accepted, and then both channels and frequency must be
    // positive.
    if (r.error.empty() && (r.channels <= 0 || r.frequency <= 0)) tb::fuzz::Broken("a sound accepted without its format");
    return 0;
}

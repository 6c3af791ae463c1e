// Sounds in Ogg Vorbis (the music and the long sounds): the headers read at load, then
// the samples decoded when first played.
#include "FuzzSupport.h"
#include "platform/audio/OggDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tb::OggDecoder::Info info = tb::OggDecoder::ReadInfo({data, size});
    if (!info.error.empty()) return 0;
    const tb::OggDecoder::Result r = tb::OggDecoder::Decode({data, size});
    if (r.error.empty() && (r.channels != info.channels || r.frequency != info.frequency))
        tb::fuzz::Broken("the decoded sound's format differs from the one its headers gave");
    return 0;
}

#include "platform/audio/OggDecoder.h"

#include <climits>
#include <cstdlib>
#include <memory>

// Debian's stb_vorbis.h carries the decoder's source too; libstb has it compiled, so
// only the declarations are taken here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace tb {

OggDecoder::Result OggDecoder::Decode(std::span<const std::uint8_t> bytes) {
    Result out;
    if (bytes.size() < 4 || bytes[0] != 'O' || bytes[1] != 'g' || bytes[2] != 'g' || bytes[3] != 'S') {
        out.error = "not an Ogg file (no \"OggS\" at its start)";
        return out;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        out.error = "too large for the Ogg decoder";
        return out;
    }
    int channels = 0, rate = 0;
    short* raw = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &raw);
    const std::unique_ptr<short, decltype(&std::free)> owned(raw, &std::free);
    if (frames < 0 || !raw) {
        out.error = "not a readable Ogg Vorbis stream";
        return out;
    }
    if (channels != 1 && channels != 2) {
        out.error = "has " + std::to_string(channels) + " channels; sounds are mono or stereo";
        return out;
    }
    if (rate <= 0 || frames == 0) {
        out.error = "holds no sound";
        return out;
    }
    out.channels = channels;
    out.frequency = rate;
    out.samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<float>(raw[i]) / 32768.0f;
    return out;
}

}  // namespace tb

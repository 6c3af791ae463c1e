/*
 * Turns Ogg Vorbis bytes held in memory into stream facts or float samples through stb_vorbis.
 * Both entry points first reject unfit bytes, then let the library open them, then check channels
 * and length. Failures come back as text in `error`, so callers test that before using the
 * numbers.
 */
#include "platform/audio/OggDecoder.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

// Debian's stb_vorbis.h carries the decoder's source too; libstb has it compiled, so
// only the declarations are taken here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace tb {

namespace {

// Why the decoder is not even tried on `bytes`; empty when it may be.
std::string Unfit(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 'O' || bytes[1] != 'g' || bytes[2] != 'g' || bytes[3] != 'S')
        return "not an Ogg file (no \"OggS\" at its start)";
    // stb_vorbis takes the length as an int, so a larger size would not survive the casts below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return "too large for the Ogg decoder";
    return {};
}

std::string ChannelError(int channels) {
    if (channels == 1 || channels == 2) return {};
    return "has " + std::to_string(channels) + " channels; sounds are mono or stereo";
}

}  // namespace

OggDecoder::Info OggDecoder::ReadInfo(std::span<const std::uint8_t> bytes) {
    Info out;
    if (out.error = Unfit(bytes); !out.error.empty()) return out;
    int failure = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &failure, nullptr);
    if (!v) {
        out.error = "not a readable Ogg Vorbis stream";
        return out;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const unsigned int frames = stb_vorbis_stream_length_in_samples(v);
    // `info` is a copy, so it stays valid after the stream is closed.
    stb_vorbis_close(v);
    out.channels = info.channels;
    out.frequency = static_cast<int>(info.sample_rate);
    // A count too large for an int becomes 0 and is turned into an error below. The fields are
    // filled before the checks, so they can hold values beside an error.
    out.frames = frames > static_cast<unsigned int>(INT_MAX) ? 0 : static_cast<int>(frames);
    if (out.error = ChannelError(out.channels); !out.error.empty()) return out;
    if (out.frequency <= 0 || out.frames <= 0) out.error = "holds no sound";
    return out;
}

OggDecoder::Result OggDecoder::Decode(std::span<const std::uint8_t> bytes) {
    Result out;
    if (out.error = Unfit(bytes); !out.error.empty()) return out;
    int channels = 0, rate = 0;
    short* raw = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &raw);
    // The library allocates `raw` with malloc; owning it here frees it on each return path below.
    const std::unique_ptr<short, decltype(&std::free)> owned(raw, &std::free);
    if (frames < 0 || !raw) {
        out.error = "not a readable Ogg Vorbis stream";
        return out;
    }
    if (out.error = ChannelError(channels); !out.error.empty()) return out;
    if (rate <= 0 || frames == 0) {
        out.error = "holds no sound";
        return out;
    }
    out.channels = channels;
    out.frequency = rate;
    // `frames` counts samples per channel and the data is interleaved, so 1000 stereo frames give
    // 2000 floats.
    out.samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<float>(raw[i]) / 32768.0f;
    return out;
}

}  // namespace tb

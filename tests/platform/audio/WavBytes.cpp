/*
 * Assembles a RIFF/WAVE image in memory from the settings of a WavBytes and can write it to disk;
 * a separate generator supplies sine samples to fill it. Little-endian helpers append chunk after
 * chunk to one vector: optional filler, format, then data. The total size goes in last, once it is
 * known. Settings are written without being checked against each other, so a header can contradict
 * its data.
 */
#include "WavBytes.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace tb::test {
namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> WavBytes::Build() const {
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 0);  // patched below
    PutTag(out, "WAVE");
    if (chunkBeforeFormat) {
        PutTag(out, "LIST");
        Put32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c', 0});  // three bytes and the pad byte
    }
    if (writeFormat) {
        // Only a negative value is derived, so 0 can be written as it is. 16-bit stereo gives 2 *
        // 16 / 8 = 4.
        const int align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
        PutTag(out, "fmt ");
        Put32(out, extensible ? 40 : 16);
        Put16(out, extensible ? 0xFFFE : formatTag);
        Put16(out, channels);
        Put32(out, frequency);
        Put32(out, frequency * align);
        Put16(out, align);
        Put16(out, bits);
        if (extensible) {
            // Bytes still to come in the format chunk: 2 + 4 + 2 + 14 = 22. With this field and
            // the 16 basic bytes that makes the 40 announced above.
            Put16(out, 22);
            Put16(out, bits);
            Put32(out, channels == 2 ? 3 : 4);
            Put16(out, formatTag);  // first two bytes of the sub-format GUID
            const std::uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                           0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
            out.insert(out.end(), rest, rest + 14);
        }
    }
    if (writeData) {
        std::vector<std::uint8_t> data;
        for (float s : samples) {
            if (bits == 16) {
                // Samples are expected within -1 to 1, which map to -32767 to 32767. The casts
                // keep the two's complement bits, so -1 goes out as 0xFFFF.
                Put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767.0f))));
            } else if (bits == 32) {
                std::uint32_t u;
                std::memcpy(&u, &s, 4);
                Put32(data, u);
            } else {
                // 8-bit WAV is unsigned around 128: -1, 0 and 1 become 1, 128 and 255.
                data.push_back(static_cast<std::uint8_t>(128 + s * 127));
            }
        }
        PutTag(out, "data");
        Put32(out, static_cast<std::uint32_t>(data.size() + claimExtraDataBytes));
        out.insert(out.end(), data.begin(), data.end());
    }
    // The RIFF size leaves out its own tag and size field, 8 bytes.
    const std::uint32_t riff = static_cast<std::uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
    return out;
}

void WavBytes::Write(const std::filesystem::path& path) const {
    const std::vector<std::uint8_t> bytes = Build();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<float> Sine(float hz, float seconds, int frequency, float amplitude, int channels) {
    const int frames = static_cast<int>(std::lround(seconds * frequency));
    std::vector<float> out;
    out.reserve(frames * channels);
    for (int i = 0; i < frames; ++i) {
        const float v = amplitude * std::sin(2.0 * M_PI * hz * i / frequency);
        // Channels after the first carry the inverted wave, so swapped or averaged channels show
        // up in the samples.
        for (int c = 0; c < channels; ++c) out.push_back(c == 0 ? v : -v);
    }
    return out;
}

}  // namespace tb::test

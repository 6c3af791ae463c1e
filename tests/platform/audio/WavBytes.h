#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tb::test {

// Builds WAV files byte by byte, including the broken ones a loader must refuse.
struct WavBytes {
    std::uint16_t formatTag = 1;  // 1 PCM, 3 float
    int bits = 16;
    int channels = 1;
    int frequency = 44100;
    int blockAlign = -1;      // -1: channels * bits / 8
    bool extensible = false;  // write the format as WAVE_FORMAT_EXTENSIBLE
    bool writeFormat = true;
    bool writeData = true;
    bool chunkBeforeFormat = false;  // an unrelated odd-sized chunk before "fmt "
    int claimExtraDataBytes = 0;     // the data chunk claims this many bytes more than it has
    std::vector<float> samples;      // interleaved

    std::vector<std::uint8_t> Build() const;
    void Write(const std::filesystem::path& path) const;
};

std::vector<float> Sine(float hz, float seconds, int frequency, float amplitude, int channels = 1);

}  // namespace tb::test

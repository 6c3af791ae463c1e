#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace tb {

// Decoded sound data: interleaved float samples in -1..1, one or two channels. An
// asset: Resources::Load<AudioClip>("Sounds/Fling") reads "Sounds/Fling.wav" once and
// keeps it for the process, and templates name clips by that path. Immutable once
// made; the output device uploads a clip the first time it plays it. Freeing a clip
// stops whatever plays it and drops the device's copy.
class AudioClip : public Object {
public:
    // Reads a WAV file (16-bit PCM or 32-bit float, mono or stereo). Missing or broken
    // files log an error naming the file and the fault, and give null: the caller
    // plays nothing and the game goes on.
    static std::unique_ptr<AudioClip> Load(const std::filesystem::path& path);
    // A clip made in code (tests, synthesised sounds). `samples` are interleaved and
    // hold a whole number of frames.
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);

    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
    ~AudioClip() override;

    int channels() const { return channels_; }
    // Sample frames per second.
    int frequency() const { return frequency_; }
    // Sample frames (samples per channel).
    int samples() const { return static_cast<int>(data_.size()) / channels_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const { return data_; }
    // Unique for the life of the process, never reused, so caches can key on it.
    std::uint64_t id() const { return GetInstanceID(); }

private:
    std::vector<float> data_;
    int channels_;
    int frequency_;
};

}  // namespace tb

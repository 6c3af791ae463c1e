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
    // plays nothing and the game goes on. Only the header is read here: the samples are
    // read and converted when something first asks for them (a device that plays the
    // clip), so a silent run never decodes a sound. A file that can no longer be read
    // by then logs an error and plays as silence of the clip's length.
    static std::unique_ptr<AudioClip> Load(const std::filesystem::path& path);
    // A clip made in code (tests, synthesised sounds). `samples` are interleaved and
    // hold a whole number of frames.
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);

    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
    // A clip whose samples stay in `file` until asked for; `frames` per channel.
    AudioClip(std::string name, std::filesystem::path file, int channels, int frequency, int frames);
    ~AudioClip() override;

    int channels() const { return channels_; }
    // Sample frames per second.
    int frequency() const { return frequency_; }
    // Sample frames (samples per channel).
    int samples() const { return frames_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    // Interleaved samples, samples() * channels() of them (read from the file the first time).
    const std::vector<float>& data() const;
    // Unique for the life of the process, never reused, so caches can key on it.
    std::uint64_t id() const { return GetInstanceID(); }

private:
    void ReadSamples() const;

    mutable std::vector<float> data_;
    mutable std::filesystem::path file_;  // the samples wait there while not empty
    int channels_;
    int frequency_;
    int frames_;
};

}  // namespace tb

#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace tb::test {

// What OpenAL's wave-file backend wrote, read back with the engine's own WAV loader,
// cut into the stretches where something sounded.
class Recording {
public:
    struct Segment {
        std::size_t begin = 0, end = 0;  // frames
        float seconds(int frequency) const { return static_cast<float>(end - begin) / frequency; }
    };

    explicit Recording(const std::filesystem::path& wav);
    bool loaded() const { return clip_ != nullptr; }
    int frequency() const { return clip_->frequency(); }
    const std::vector<Segment>& segments() const { return segments_; }

    // Frequency of a pure tone from its zero crossings, over the middle of a segment
    // (the resampler's first and last samples are left out).
    float ToneFrequency(const Segment& s, int channel = 0) const;
    float Rms(const Segment& s, int channel) const;

private:
    float At(std::size_t frame, int channel) const;

    std::unique_ptr<AudioClip> clip_;
    std::vector<Segment> segments_;
};

}  // namespace tb::test

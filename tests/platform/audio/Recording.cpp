/*
 * Splits a recorded wave file into stretches of sound that tests can measure. The constructor
 * loads the clip and finds the segments; the pitch and level measurements then take one segment
 * and one channel, reading samples through At.
 */
#include "Recording.h"

#include <cmath>

namespace tb::test {
namespace {

constexpr float kSilence = 1e-4f;

}  // namespace

Recording::Recording(const std::filesystem::path& wav) : clip_(AudioClip::Load(wav)) {
    // A failed load leaves no segments, and At must not be called then, as it dereferences the
    // clip.
    if (!clip_) return;
    // A sine passes through zero for a sample now and then; only 5 ms of quiet ends a segment.
    const std::size_t gap = static_cast<std::size_t>(clip_->frequency() / 200);
    const std::size_t frames = static_cast<std::size_t>(clip_->samples());
    // Starting at a full gap makes the first sounding frame open a segment, so back() has one to
    // extend. At 44100 Hz the gap is 220 frames: 219 quiet ones are bridged, 220 split.
    std::size_t quiet = gap;
    for (std::size_t i = 0; i < frames; ++i) {
        bool sounding = false;
        for (int c = 0; c < clip_->channels(); ++c) sounding |= std::fabs(At(i, c)) > kSilence;
        if (sounding) {
            if (quiet >= gap) segments_.push_back({i, i + 1});
            segments_.back().end = i + 1;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
}

float Recording::At(std::size_t frame, int channel) const {
    // Channels are interleaved: in stereo, frame 3 of channel 1 is element 7.
    return clip_->data()[frame * clip_->channels() + channel];
}

float Recording::ToneFrequency(const Segment& s, int channel) const {
    const std::size_t margin = (s.end - s.begin) / 10;
    const std::size_t from = s.begin + margin, to = s.end - margin;
    int crossings = 0;
    std::size_t first = 0, last = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((At(i - 1, channel) < 0.0f) != (At(i, channel) < 0.0f)) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    // Fewer than three crossings span no whole period. Otherwise, 11 crossings over 500 frames at
    // 44100 Hz give 441 Hz.
    if (crossings < 3) return 0.0f;
    // Between the first and the last crossing lie (crossings - 1) half periods.
    return (crossings - 1) / 2.0f * frequency() / static_cast<float>(last - first);
}

// The segment must not be empty, since its length is the divisor.
float Recording::Rms(const Segment& s, int channel) const {
    double sum = 0.0;
    for (std::size_t i = s.begin; i < s.end; ++i) sum += At(i, channel) * At(i, channel);
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.end - s.begin)));
}

}  // namespace tb::test

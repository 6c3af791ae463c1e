#include "platform/audio/SilentDevice.h"

#include <cmath>

#include "platform/audio/AudioClip.h"

namespace tb {
namespace {

// Sums of frame times are not exact; a voice due to end this frame should not linger
// one more frame because of the last bit of a double.
constexpr double kEndTolerance = 1e-7;

}  // namespace

const std::string& SilentDevice::name() const {
    static const std::string n = "Silent";
    return n;
}

AudioDevice::Slot SilentDevice::Start(const AudioClip& clip, const VoiceParams& params) {
    Slot slot = 0;
    while (slot < static_cast<Slot>(voices_.size()) && voices_[slot].taken) ++slot;
    if (slot == static_cast<Slot>(voices_.size())) voices_.emplace_back();
    voices_[slot] = Voice{clip.length(), 0.0, params.pitch, params.loop, true, clip.samples() > 0};
    return slot;
}

void SilentDevice::Apply(Slot slot, const VoiceParams& params) {
    voices_[slot].pitch = params.pitch;
    voices_[slot].loop = params.loop;
}

void SilentDevice::Stop(Slot slot) { voices_[slot] = Voice{}; }

bool SilentDevice::IsPlaying(Slot slot) const { return voices_[slot].playing; }

void SilentDevice::Advance(double seconds) {
    if (paused_) return;
    for (Voice& v : voices_) {
        if (!v.playing) continue;
        v.cursor += seconds * v.pitch;
        if (v.cursor < v.length - kEndTolerance) continue;
        if (v.loop)
            v.cursor = std::fmod(v.cursor, v.length);
        else
            v.playing = false;
    }
}

}  // namespace tb

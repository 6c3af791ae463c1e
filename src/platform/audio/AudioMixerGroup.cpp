#include "platform/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace tb {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
    : mixer_(mixer), name_(std::move(name)), parent_(parent) {}

void AudioMixerGroup::setVolume(float decibels) { volume_ = std::clamp(decibels, kSilentDb, kMaxDb); }

float AudioMixerGroup::gain() const {
    float g = DecibelsToGain(volume_);
    return parent_ ? g * parent_->gain() : g;
}

float AudioMixerGroup::DecibelsToGain(float decibels) {
    // The bottom of the range is silence, not a very quiet -80 dB.
    if (decibels <= kSilentDb) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace tb

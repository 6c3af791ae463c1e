/*
 * Stores a snapshot's volumes as a short list of group and decibel pairs, searched by group
 * address, and hands transitions to the mixer.
 */
#include "platform/audio/AudioMixerSnapshot.h"

#include <algorithm>
#include <cassert>

#include "platform/audio/AudioMixer.h"

namespace tb {

AudioMixerSnapshot::AudioMixerSnapshot(AudioMixer& mixer, std::string name) : mixer_(mixer), name_(std::move(name)) {}

void AudioMixerSnapshot::SetVolume(const AudioMixerGroup& group, float decibels) {
    assert(&group.mixer() == &mixer_ && "a snapshot holds volumes for its own mixer's groups only");
    // The same range as AudioMixerGroup::setVolume, so a fade ends on a value the group can hold.
    decibels = std::clamp(decibels, AudioMixerGroup::kSilentDb, AudioMixerGroup::kMaxDb);
    // Overwriting keeps one entry per group; VolumeOf returns the first match.
    for (auto& [g, v] : volumes_)
        if (g == &group) {
            v = decibels;
            return;
        }
    volumes_.emplace_back(&group, decibels);
}

float AudioMixerSnapshot::VolumeOf(const AudioMixerGroup& group) const {
    for (const auto& [g, v] : volumes_)
        if (g == &group) return v;
    return 0.0f;
}

void AudioMixerSnapshot::TransitionTo(float seconds) const { mixer_.TransitionTo(*this, seconds); }

}  // namespace tb

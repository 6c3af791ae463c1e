#pragma once
#include <string>

namespace tb {

class AudioMixer;

// One bus of the mixer. Its volume is an attenuation in decibels (0 = unchanged,
// -80 = silent, up to +20); what a source routed here is played at is the product of
// the gains of this group and every group above it.
class AudioMixerGroup {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent);
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }
    AudioMixer& mixer() const { return mixer_; }
    float volume() const { return volume_; }
    // Takes effect at once; a snapshot transition under way overrides it on its next step.
    void setVolume(float decibels);
    // Linear gain of this group and its parents together, 0 to 10.
    float gain() const;

    static float DecibelsToGain(float decibels);

private:
    AudioMixer& mixer_;
    std::string name_;
    AudioMixerGroup* parent_;
    float volume_ = 0.0f;
};

}  // namespace tb

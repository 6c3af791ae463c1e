#pragma once
#include <string>
#include <utility>
#include <vector>

namespace tb {

class AudioMixer;
class AudioMixerGroup;

// A saved state of the mixer: a volume for each of its groups. Groups the snapshot does
// not name are at 0 dB in it, so every snapshot describes the whole mixer and the order
// in which snapshots are chosen never matters.
class AudioMixerSnapshot {
public:
    AudioMixerSnapshot(AudioMixer& mixer, std::string name);
    AudioMixerSnapshot(const AudioMixerSnapshot&) = delete;
    AudioMixerSnapshot& operator=(const AudioMixerSnapshot&) = delete;

    const std::string& name() const { return name_; }
    AudioMixer& mixer() const { return mixer_; }
    void SetVolume(const AudioMixerGroup& group, float decibels);
    float VolumeOf(const AudioMixerGroup& group) const;
    // Moves the mixer's groups from where they are now to this snapshot's volumes over
    // `seconds` (0 or less: at once), linearly in decibels, as the mixer is updated.
    void TransitionTo(float seconds) const;

private:
    AudioMixer& mixer_;
    std::string name_;
    std::vector<std::pair<const AudioMixerGroup*, float>> volumes_;
};

}  // namespace tb

#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Vector3.h"

namespace tb {

class AudioClip;
class AudioEngine;
class AudioMixerGroup;

// How a voice sounds. Copying a voice copies these and nothing of its playback.
struct AudioVoiceSettings {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0 to 1
    // Playback speed: 2 is an octave up and half as long. Clamped to [0.01, 10].
    float pitch = 1.0f;
    bool loop = false;
    // 0: a 2D sound, centred and not attenuated; 1: placed at `position` in the world.
    // In between, the sound is pulled that far from the listener's head towards it.
    float spatialBlend = 0.0f;
    Vector3 position;  // world position
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    // The mixer group this voice plays through; null is the master group. Groups
    // belong to the AudioEngine's mixer and live as long as it does.
    AudioMixerGroup* outputAudioMixerGroup = nullptr;
};

// One sound playing (or ready to play) through the AudioEngine: the plain object that
// an AudioSource component drives. Settings may change at any time, and take effect on
// the engine's next Update; assigning a different clip while playing stops the voice.
// Destroying a voice stops it. Main thread only.
class AudioVoice : public AudioVoiceSettings {
public:
    AudioVoice() = default;
    AudioVoice(const AudioVoice& other) : AudioVoiceSettings(other) {}
    AudioVoice& operator=(const AudioVoice& other);
    ~AudioVoice();

    // Starts the clip from its beginning, restarting it if it was playing.
    void Play();
    void Stop();
    // True from Play until the clip has played to its end (never, when looping) or the
    // voice is stopped. Stays true while the application is paused.
    bool isPlaying() const;

private:
    friend class AudioEngine;
    AudioEngine* engine_ = nullptr;  // set while playing
    AudioDevice::Slot slot_ = AudioDevice::kNoSlot;
    std::uint64_t playingClipId_ = 0;
    int index_ = -1;  // place in the engine's list of playing voices
};

}  // namespace tb

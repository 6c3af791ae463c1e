#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/core/Vector3.h"

namespace tb {

class AudioClip;
class AudioEngine;
class AudioMixerGroup;

// How a voice sounds. Copying a voice copies these and nothing of its playback.
struct AudioVoiceSettings {
    // An asset; it must outlive the voice's use of it (freeing a clip stops its voices).
    const AudioClip* clip = nullptr;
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

// One sound playing (or ready to play) through the AudioEngine; the AudioSource
// component is one. Settings may change at any time and take effect on the engine's
// next Update; assigning a different clip while playing stops the voice. Destroying a
// voice stops it. Main thread only.
class AudioVoice : public AudioVoiceSettings {
public:
    AudioVoice() = default;
    AudioVoice(const AudioVoice& other) : AudioVoiceSettings(other) {}
    AudioVoice& operator=(const AudioVoice& other);
    virtual ~AudioVoice();

    // Starts the clip from its beginning, restarting it if it was playing.
    void Play();
    void Stop();
    // True from Play until the clip has played to its end (never, when looping) or the
    // voice is stopped. Stays true while the application is paused.
    bool isPlaying() const;

protected:
    // Called by the engine when the voice starts and on every Update while it plays,
    // before its settings are read: a chance to follow something (a transform).
    virtual void BeforeMix() {}

private:
    friend class AudioEngine;
    AudioEngine* engine_ = nullptr;  // set while playing
    AudioDevice::Slot slot_ = AudioDevice::kNoSlot;
    // Compared by address only, never read: the clip it points to may be gone.
    const AudioClip* playingClip_ = nullptr;
    int index_ = -1;  // place in the engine's list of playing voices
};

}  // namespace tb

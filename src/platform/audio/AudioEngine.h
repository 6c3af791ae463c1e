#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace tb {

class AudioClip;
class AudioVoice;

// The audio service: one output device, the mixer and the voices playing through them.
// The AudioModule owns it for the Engine: Init at start-up, Update once per frame after
// the scene's updates (so voices sound where their objects ended the frame), Shutdown
// at exit. One exists at a time, reachable as instance() from its construction (so
// templates can name mixer groups) to its destruction. Main thread only.
class AudioEngine {
public:
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The engine, or null when there is none; it plays only between Init and Shutdown.
    static AudioEngine* instance() { return instance_; }

    // Headless runs always get the silent device; otherwise the named OpenAL device
    // (empty: the default), or the silent device with a warning when it cannot open.
    void Init(bool headless, const std::string& deviceName = {});
    // Stops every voice and closes the device. The mixer and its groups stay.
    void Shutdown();
    bool isInitialised() const { return device_ != nullptr; }
    bool isSilent() const;
    const std::string& deviceName() const;

    // Advances mixer transitions and silent voices by the frame's unscaled time,
    // retires voices that finished, and hands the rest their gain, pitch and place.
    void Update(float unscaledDeltaTime);

    // The application went to the background (true) or came back (false): every voice
    // holds where it is, still counted as playing, and voices started meanwhile begin
    // on resume.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // "Master" with "SFX" and "Music" under it; games add their snapshots.
    AudioMixer& mixer() { return mixer_; }

    // Where the ears are: the listener's world position and rotation (usually the camera's).
    void SetListener(Vector3 position, Quaternion rotation);
    int playingVoiceCount() const { return static_cast<int>(playing_.size()); }

    // A clip is being freed: its voices stop and the device drops its copy.
    void ForgetClip(const AudioClip& clip);

private:
    friend class AudioVoice;
    void Play(AudioVoice& voice);
    void Stop(AudioVoice& voice);
    bool IsPlaying(const AudioVoice& voice) const;
    void Retire(int index);
    AudioDevice::VoiceParams ParamsOf(const AudioVoice& voice) const;
    // What a silent device keeps of a voice: how fast its clock runs and whether it
    // loops. Gain and place are heard by no one there, and cost a power per mixer group.
    static AudioDevice::VoiceParams TimingOf(const AudioVoice& voice);

    static inline AudioEngine* instance_ = nullptr;

    std::unique_ptr<AudioDevice> device_;
    AudioMixer mixer_;
    std::vector<AudioVoice*> playing_;
    Vector3 listenerPosition_;
    Quaternion listenerInverse_;  // world to listener space
    bool paused_ = false;
};

}  // namespace tb

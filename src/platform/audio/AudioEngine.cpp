#include "platform/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/OpenALDevice.h"
#include "platform/audio/SilentDevice.h"
#include "platform/core/Debug.h"

namespace tb {
namespace {

// OpenAL Soft's resampler works within these; the silent device follows the same
// limits so both last equally long.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 10.0f;

// A NaN from game arithmetic must not reach the device: OpenAL refuses it and the
// silent clock would never reach the end of the clip.
float Clamped(float value, float lo, float hi, float whenNaN) {
    return std::isnan(value) ? whenNaN : std::clamp(value, lo, hi);
}

}  // namespace

AudioEngine::AudioEngine() {
    mixer_.AddGroup("SFX");
    mixer_.AddGroup("Music");
    playing_.reserve(64);
    if (instance_)
        Debug::LogError("AudioEngine: a second one was made while one exists; it stays silent. Destroy the first one");
    else
        instance_ = this;
}

AudioEngine::~AudioEngine() {
    Shutdown();
    if (instance_ == this) instance_ = nullptr;
}

void AudioEngine::Init(bool headless, const std::string& deviceName) {
    if (device_) {
        Debug::LogWarning("AudioEngine::Init: already running; call Shutdown first to change the device");
        return;
    }
    if (instance_ != this) {
        Debug::LogError("AudioEngine::Init: another AudioEngine exists; destroy it first");
        return;
    }
    if (!headless) {
        std::string error;
        device_ = OpenALDevice::Open(deviceName, error);
        if (!device_) Debug::LogWarning("Audio: " + error + "; sounds play silently");
    }
    if (!device_) device_ = std::make_unique<SilentDevice>();
    device_->SetPaused(paused_);
}

void AudioEngine::Shutdown() {
    if (!device_) return;
    while (!playing_.empty()) Retire(static_cast<int>(playing_.size()) - 1);
    device_.reset();
}

bool AudioEngine::isSilent() const { return !device_ || device_->isSilent(); }

const std::string& AudioEngine::deviceName() const {
    static const std::string none;
    return device_ ? device_->name() : none;
}

void AudioEngine::Update(float unscaledDeltaTime) {
    mixer_.Update(unscaledDeltaTime);
    if (!device_) return;
    const bool silent = device_->isSilent();
    for (int i = static_cast<int>(playing_.size()) - 1; i >= 0; --i) {
        AudioVoice& v = *playing_[i];
        if (v.clip != v.playingClip_) {
            Retire(i);
            continue;
        }
        v.BeforeMix();
        device_->Apply(v.slot_, silent ? TimingOf(v) : ParamsOf(v));
    }
    // This runs at the end of the frame, so the silent clock moves on to where the next
    // frame begins (its length taken as this one's): game code in a frame at time T then
    // reads a sound as playing exactly while T < length / pitch, with what was set this
    // frame (a play, a pitch, a pause) already in force.
    device_->Advance(unscaledDeltaTime);
    for (int i = static_cast<int>(playing_.size()) - 1; i >= 0; --i)
        if (!device_->IsPlaying(playing_[i]->slot_)) Retire(i);
}

void AudioEngine::SetPaused(bool paused) {
    paused_ = paused;
    if (device_) device_->SetPaused(paused);
}

void AudioEngine::SetListener(Vector3 position, Quaternion rotation) {
    listenerPosition_ = position;
    listenerInverse_ = Quaternion::Inverse(rotation.normalized());
}

void AudioEngine::Play(AudioVoice& voice) {
    if (!voice.clip) {
        Debug::LogWarning("AudioVoice::Play: the voice has no clip; set its clip first");
        return;
    }
    Stop(voice);
    voice.BeforeMix();
    const AudioDevice::Slot slot = device_->Start(*voice.clip, ParamsOf(voice));
    if (slot == AudioDevice::kNoSlot) return;
    voice.engine_ = this;
    voice.slot_ = slot;
    voice.playingClip_ = voice.clip;
    voice.index_ = static_cast<int>(playing_.size());
    playing_.push_back(&voice);
}

void AudioEngine::Stop(AudioVoice& voice) {
    if (voice.engine_ == this) Retire(voice.index_);
}

bool AudioEngine::IsPlaying(const AudioVoice& voice) const {
    return voice.engine_ == this && device_->IsPlaying(voice.slot_);
}

void AudioEngine::ForgetClip(const AudioClip& clip) {
    if (!device_) return;
    for (int i = static_cast<int>(playing_.size()) - 1; i >= 0; --i)
        if (playing_[i]->playingClip_ == &clip) Retire(i);
    device_->ForgetClip(clip.id());
}

// Frees the voice's slot and takes it off the list (swapping the last one in).
void AudioEngine::Retire(int index) {
    AudioVoice& v = *playing_[index];
    playing_[index] = playing_.back();
    playing_[index]->index_ = index;
    playing_.pop_back();
    device_->Stop(v.slot_);
    v.engine_ = nullptr;
    v.slot_ = AudioDevice::kNoSlot;
    v.index_ = -1;
}

AudioDevice::VoiceParams AudioEngine::TimingOf(const AudioVoice& v) {
    AudioDevice::VoiceParams p;
    p.pitch = Clamped(v.pitch, kMinPitch, kMaxPitch, 1.0f);
    p.loop = v.loop;
    return p;
}

AudioDevice::VoiceParams AudioEngine::ParamsOf(const AudioVoice& v) const {
    AudioDevice::VoiceParams p = TimingOf(v);
    const AudioMixerGroup& group = v.outputAudioMixerGroup ? *v.outputAudioMixerGroup : mixer_.master();
    p.gain = Clamped(v.volume, 0.0f, 1.0f, 0.0f) * group.gain();
    p.position = listenerInverse_ * (v.position - listenerPosition_) * Clamped(v.spatialBlend, 0.0f, 1.0f, 0.0f);
    p.minDistance = std::max(v.minDistance, 0.0f);
    p.maxDistance = std::max(v.maxDistance, p.minDistance);
    return p;
}

}  // namespace tb

/*
 * Ties a voice to a game object's life: enabling may start it, disabling or destroying stops it,
 * and before each mix it takes the position of the transform. Playback itself is left to
 * AudioVoice.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace tb {

TB_REGISTER_COMPONENT(AudioSource);

// `position` is not among the fields, because BeforeMix overwrites it from the transform.
void AudioSource::Reflect(TypeBuilder<AudioSource>& b) {
    // The settings live in AudioVoiceSettings; the explicit types turn the base's
    // member pointers into this type's.
    b.Field<const AudioClip*>("clip", &AudioSource::clip)
        .Field<float>("volume", &AudioSource::volume)
        .Field<float>("pitch", &AudioSource::pitch)
        .Field<bool>("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field<float>("spatialBlend", &AudioSource::spatialBlend)
        .Field<float>("minDistance", &AudioSource::minDistance)
        .Field<float>("maxDistance", &AudioSource::maxDistance)
        .Field<AudioMixerGroup*>("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

// Hides AudioVoice::Play, which has no such check, so a call through an AudioVoice reference skips
// it.
void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                          "' cannot play while it or its object is disabled; enable it first");
        return;
    }
    AudioVoice::Play();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) AudioVoice::Play();
}

void AudioSource::OnDisable() { Stop(); }

// After OnDisable this second Stop finds no engine_ set and does nothing.
void AudioSource::OnDestroy() { Stop(); }

// A position set by hand lasts only until the next mix, unless there is no transform.
void AudioSource::BeforeMix() {
    if (Transform* t = transform()) position = t->position();
}

}  // namespace tb

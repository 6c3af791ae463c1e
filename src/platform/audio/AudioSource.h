#pragma once
#include "platform/audio/AudioVoice.h"
#include "platform/core/Component.h"

namespace tb {

template <class T>
class TypeBuilder;

// A sound on a game object: an AudioVoice that sounds where its transform is. Its
// settings (clip, volume, pitch, loop, spatialBlend, minDistance, maxDistance,
// outputAudioMixerGroup, playOnAwake) are fields of templates by those names; a copy
// of a template takes the settings, never the playback.
//   OnEnable   plays the clip when playOnAwake is set (each time the object comes to life).
//   OnDisable  stops it: a deactivated or destroyed object is silent.
// The AudioModule moves playing sources to their transform's world position once per
// frame, after LateUpdate.
class AudioSource : public Component, public AudioVoice {
public:
    bool playOnAwake = true;

    // Only an active and enabled source plays; otherwise a warning names the source.
    void Play();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<AudioSource>& b);

protected:
    void BeforeMix() override;
};

}  // namespace tb

#pragma once
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/ServiceHandle.h"

namespace tb::game {

class SoundEffect;

// Plays sound effects where they happen, on a pool of audio sources copied from one
// template source (which carries the mixer routing and spatial settings). The pool
// grows by one source whenever every source is busy and keeps its sources for the life
// of the scene, so a level creates no more of them than its most overlapping sounds.
// One per scene; the last one created is `Instance`. A level reset silences the pool,
// and only the pool: sources other components play on their own are left alone.
class AudioManager : public Component {
public:
    static inline ServiceHandle<AudioManager> Instance{"AudioManager (the sound pool)", "sound effects are not played"};

    // Pooled sources are created under this transform.
    Ref<Transform> audioParent;
    // The template every pooled source is copied from.
    Ref<AudioSource> _audioSource;
    // The pool, in creation order.
    std::vector<Ref<AudioSource>> AudioSources;

    // Plays the sound on the first free pooled source, placed at the transform's world
    // position, or at the world origin when the transform is null or gone. Returns the
    // source it played on, or null when nothing played (no sound, no clips).
    AudioSource* PlaySoundEffect(SoundEffect* soundEffect, Ref<Transform> transform = nullptr);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<AudioManager>& t);

private:
    AudioSource* FreeSource();
    void StopAllSfx();
    AudioSource* AddNewAudioSourceToPool();
};

}  // namespace tb::game

/*
 * Finds an idle pooled source for each sound, moves it to the caller's position and hands it to
 * the SoundEffect, which sets clip, pitch and volume and starts it. The pool fills on demand: a
 * search that finds no idle source falls through to copying the template. Idleness is judged by
 * isPlaying alone, so a source can be reused as soon as its sound ends or a level reset stops it.
 */
#include "game/effects/AudioManager.h"

#include <string>

#include "game/core/GameFlow.h"
#include "game/effects/SoundEffect.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

namespace tb::game {

void AudioManager::Reflect(TypeBuilder<AudioManager>& t) {
    t.Field("audioParent", &AudioManager::audioParent).Field("_audioSource", &AudioManager::_audioSource);
}

void AudioManager::Awake() { Instance = this; }

// Subscribed while enabled (not only from creation on), so that a manager switched off
// and on again still silences the pool on the next reset.
void AudioManager::OnEnable() { GameFlow::ResetLevelEvent.Subscribe(this, &AudioManager::StopAllSfx); }

void AudioManager::OnDisable() { GameFlow::ResetLevelEvent.Unsubscribe(this, &AudioManager::StopAllSfx); }

void AudioManager::OnDestroy() {
    // A newer manager may already have taken Instance in its Awake; the test keeps this one's end
    // from clearing it.
    if (Instance == this) Instance = nullptr;
}

AudioSource* AudioManager::PlaySoundEffect(SoundEffect* soundEffect, Ref<Transform> transform) {
    if (!soundEffect) {
        Debug::LogWarning("AudioManager.PlaySoundEffect: no sound effect given; set the caller's sound in its template");
        return nullptr;
    }
    const Vector3 position = transform ? transform->position() : Vector3{};
    AudioSource* source = FreeSource();
    if (!source) return nullptr;
    source->transform()->SetAsFirstSibling();
    source->transform()->setPosition(position);
    // Null comes back when the effect has no clips; the source then stays idle and a later call
    // can pick it again.
    return soundEffect->PlaySoundEffect(source);
}

// Lowest index first; a new source only when every one is busy.
AudioSource* AudioManager::FreeSource() {
    for (const Ref<AudioSource>& source : AudioSources)
        if (source && !source->isPlaying()) return source.get();
    return AddNewAudioSourceToPool();
}

void AudioManager::StopAllSfx() {
    for (const Ref<AudioSource>& source : AudioSources)
        if (source && source->isPlaying()) source->Stop();
}

AudioSource* AudioManager::AddNewAudioSourceToPool() {
    if (!_audioSource) {
        Debug::LogError("AudioManager on '" + gameObject()->name() +
                        "' has no _audioSource to copy; point it at the template source in the scene");
        return nullptr;
    }
    GameObject* copy = Instantiate(_audioSource->gameObject(), audioParent.get());
    AudioSource* source = copy ? copy->GetComponent<AudioSource>() : nullptr;
    if (!source) return nullptr;
    AudioSources.emplace_back(source);
    // The source is already in the list, so the size is its one-based number: the first copy
    // becomes "Pooled Audio Source1".
    copy->setName("Pooled Audio Source" + std::to_string(AudioSources.size()));
    return source;
}

TB_REGISTER_COMPONENT(AudioManager);

}  // namespace tb::game

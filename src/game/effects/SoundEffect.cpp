#include "game/effects/SoundEffect.h"

#include <algorithm>
#include <random>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace tb::game {
namespace {

// Variety for volumes, pitches and random clips. Not KelRandom: that generator decides
// the level order, and sounds must not move it on. Fixed seed, so a headless run
// replays the same.
std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}

// Uniform in [a, b], both ends included (either order).
float RandomBetween(float a, float b) {
    const float u = static_cast<float>(static_cast<double>(Generator()()) / static_cast<double>(std::mt19937::max()));
    return a + u * (b - a);
}

int RandomIndex(int count) { return std::uniform_int_distribution<int>(0, count - 1)(Generator()); }

}  // namespace

void SoundEffect::Reflect(TypeBuilder<SoundEffect>& t) {
    t.Field("overridePitch", &SoundEffect::overridePitch)
        .Field("overridePitchValue", &SoundEffect::overridePitchValue)
        .Field("clips", &SoundEffect::clips)
        .Field("minVolume", &SoundEffect::minVolume)
        .Field("maxVolume", &SoundEffect::maxVolume)
        .Field("minPitch", &SoundEffect::minPitch)
        .Field("maxPitch", &SoundEffect::maxPitch)
        .Field("playOrder", &SoundEffect::playOrder)
        .Field("playIndex", &SoundEffect::playIndex)
        .Method("PlayPreview", &SoundEffect::PlayPreview)
        .Method("StopPreview", &SoundEffect::StopPreview);
}

SoundEffect::~SoundEffect() {
    if (previewer) Object::DestroyImmediate(previewer->gameObject());
}

AudioSource* SoundEffect::PlaySoundEffect(AudioSource* audioSource) {
    if (!audioSource) return nullptr;
    if (clips.empty()) {
        // The first part is the message the game has always logged; the asset's name
        // says which file to fix.
        Debug::LogWarning("Missing clips for AudioClip[] (sound effect '" + name() + "'; list clips in its asset)");
        return nullptr;
    }
    audioSource->clip = GetAudioClip();
    audioSource->pitch = overridePitch ? overridePitchValue : RandomBetween(minPitch, maxPitch);
    audioSource->volume = RandomBetween(minVolume, maxVolume);
    audioSource->Play();
    return audioSource;
}

const AudioClip* SoundEffect::GetAudioClip() {
    const int count = static_cast<int>(clips.size());
    if (count == 0) return nullptr;
    if (playOrder == PlayOrder::Random) {
        playIndex = RandomIndex(count);
    } else {
        // A stored index outside the list (an asset edited by hand) still lands inside it.
        playIndex = ((playIndex + 1) % count + count) % count;
    }
    return clips[static_cast<size_t>(playIndex)];
}

void SoundEffect::OverridePitch(float aimingDirectionMagnitude, AudioSource* audioSource) {
    if (!overridePitch) Debug::LogWarning(name() + " is set to use random pitch");
    overridePitchValue = minPitch + std::clamp(aimingDirectionMagnitude, 0.0f, 1.0f) * (maxPitch - minPitch);
    if (audioSource) audioSource->pitch = overridePitchValue;
}

void SoundEffect::StopPlaySoundEffect(AudioSource* audioSource) {
    if (audioSource) audioSource->Stop();
}

void SoundEffect::PlayPreview() { PlaySoundEffect(previewer); }

void SoundEffect::StopPreview() { StopPlaySoundEffect(previewer); }

TB_REGISTER_ASSET(SoundEffect);

}  // namespace tb::game

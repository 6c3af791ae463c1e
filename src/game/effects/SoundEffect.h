#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// One sound of the game: its clips and the ranges each play draws its volume and pitch
// from. A data asset ("Sounds/Effects/Fling"), shared by every caller that plays it;
// the play index and the overridden pitch are run-time state kept in the shared asset
// and never written back. Plays go through the AudioManager's pool, or straight onto a
// caller's own source (the climber's bending sound).
class SoundEffect : public ScriptableObject {
public:
    enum class PlayOrder : int32_t { InOrder = 0, Random = 1 };

    // Each play uses overridePitchValue instead of a random pitch.
    bool overridePitch = false;
    // The pitch OverridePitch computed last.
    float overridePitchValue = 0.0f;
    std::vector<const AudioClip*> clips;
    float minVolume = 1.0f;
    float maxVolume = 1.0f;
    // Also the pitch at aiming strength 0 ...
    float minPitch = 1.0f;
    // ... and at strength 1.
    float maxPitch = 1.0f;
    PlayOrder playOrder = PlayOrder::InOrder;
    // A source the editing tools audition the sound on; set at run time, never in the
    // asset file. Its object goes with the asset.
    Ref<AudioSource> previewer;
    // The clip chosen last.
    int32_t playIndex = 0;

    ~SoundEffect() override;

    // Sets a clip, a pitch and a volume on the source and starts it; the source, or null
    // when none was given or the asset has no clips (then the source is left untouched).
    AudioSource* PlaySoundEffect(AudioSource* audioSource);
    // The next clip by playOrder, moving playIndex on; null when there are no clips.
    const AudioClip* GetAudioClip();
    // Pitch from an aiming strength (clamped to 0..1), kept for later plays and set on
    // the source at once so that a sound already playing bends with the aim.
    void OverridePitch(float aimingDirectionMagnitude, AudioSource* audioSource);
    void StopPlaySoundEffect(AudioSource* audioSource);

    void PlayPreview();
    void StopPreview();

    static void Reflect(TypeBuilder<SoundEffect>& t);
};

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::SoundEffect::PlayOrder, "InOrder", "Random");

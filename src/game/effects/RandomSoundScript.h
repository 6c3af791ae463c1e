#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// Plays one clip, drawn from `clips` by KelRandom, on the audio source of its own
// object when the object comes to life; nothing afterwards. List the AudioSource
// before this component on the object, so the source is already enabled when this
// one wakes.
class RandomSoundScript : public Component {
public:
    AudioSource* audioSource = nullptr;
    std::vector<const AudioClip*> clips;

    void Awake() override;

    static void Reflect(TypeBuilder<RandomSoundScript>& t);
};

}  // namespace tb::game

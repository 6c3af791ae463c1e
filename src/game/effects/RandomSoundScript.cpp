/*
 * Does its whole job in Awake: finds the source, draws an index, sets the clip and starts it, so
 * `clips` must be filled before the object wakes.
 */
#include "game/effects/RandomSoundScript.h"

#include <algorithm>

#include "game/core/KelRandom.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace tb::game {

void RandomSoundScript::Reflect(TypeBuilder<RandomSoundScript>& t) { t.Field("clips", &RandomSoundScript::clips); }

void RandomSoundScript::Awake() {
    audioSource = GetComponent<AudioSource>();
    // An empty list must leave here: the clamp below would get an upper bound of -1, under its
    // lower bound of 0.
    if (!audioSource || clips.empty()) {
        Debug::LogWarning("RandomSoundScript on '" + gameObject()->name() +
                          "' needs an AudioSource on its object and at least one clip");
        return;
    }
    const int count = static_cast<int>(clips.size());
    // KelRandom's draw can come out at exactly 1, which would give `count` itself.
    const int index = std::clamp(KelRandom::Range(0, count, false), 0, count - 1);
    audioSource->clip = clips[static_cast<size_t>(index)];
    audioSource->Play();
}

TB_REGISTER_COMPONENT(RandomSoundScript);

}  // namespace tb::game

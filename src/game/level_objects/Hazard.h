#pragma once
#include "platform/core/Vector3.h"

namespace tb {
class Collider;
}

namespace tb::game {

class NewPlayer;

// What the deadly pieces do to the bird they kill, besides calling its death: the
// feather puff and the spike sounds. The death itself (sound, game over, removal) is
// the bird's own OnPlayerDead.
class Hazard {
public:
    // The bird on the collider's own object, or null. A bird killed earlier in the same
    // physics step (two spiked pieces touched at once) reads as null too, so it dies once
    // and the game is over once.
    static NewPlayer* LivingBird(Collider* other);
    static void Poof(Vector3 position, int particles);
    // The bird's two spike sounds, the second one first, through the audio pool.
    static void PlaySpikeDeath(const NewPlayer& bird);
};

}  // namespace tb::game

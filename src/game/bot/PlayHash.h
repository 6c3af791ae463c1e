#pragma once
#include <cstdint>

namespace tb::game {

// A fingerprint of a game in play: the game state, the acorns counted, and the place and
// turn of the bird and of every object of the level, bit for bit. Two runs of the same
// touches that end with equal fingerprints ended in the same place.
class PlayHash {
public:
    static uint64_t OfCurrentPlay();
};

}  // namespace tb::game

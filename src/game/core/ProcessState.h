#pragma once

namespace tb::game {

// What a fresh process starts with and nothing persists: the session's lives, coins and
// counters, the game's random sequence and the publisher's bookkeeping. Put back before
// each run when one process plays the game several times (the level bot, autoplay,
// tests), so every run starts as a new launch of the game would.
class ProcessState {
public:
    static void Reset();
};

}  // namespace tb::game

#pragma once
#include <cstdint>

#include "game/core/RandomSequence.h"
#include "platform/core/ProcessState.h"

namespace tb::game {

// The game's own seedable generator, independent of any engine generator: the level
// order is drawn from its arithmetic (seeded with level numbers), so that must not
// change (see RandomSequence). One process-wide sequence that play draws from; main
// thread only.
class KelRandom {
public:
    static void SetSeed(int newSeed) { sequence_.SetSeed(newSeed); }
    static void SetSeed(uint32_t newSeed) { sequence_.SetSeed(newSeed); }
    static uint32_t GetSeed() { return sequence_.GetSeed(); }
    // Puts the state back exactly, as a computation on a sequence of its own left it.
    static void SetState(uint32_t state) { sequence_.SetState(state); }
    // The state a new process starts in (no step taken, unlike SetSeed(1)).
    static void ResetState() { sequence_ = RandomSequence{}; }

    static uint32_t Generate() { return sequence_.Generate(); }
    static uint32_t NextInt() { return Generate(); }
    static float NextDouble() { return sequence_.NextDouble(); }

    static float value() { return NextDouble() * 1.0f; }
    static float Value(float n) { return NextDouble() * n; }
    static int Range(int min, int max, bool include = false) { return sequence_.Range(min, max, include); }
    static float Range(float min, float max, bool include = false) { return sequence_.Range(min, max, include); }
    // Bounds of mixed or other types would quietly pick the integer form (Range(0.5, 1)
    // is Range(0, 1)); write both in the type meant.
    template <class A, class B>
    static void Range(A min, B max, bool include = false) = delete;
    static int RandomInt(int n) { return sequence_.RandomInt(n); }
    static int WeightedRandom(int min, int max, float gamma) { return sequence_.WeightedRandom(min, max, gamma); }

private:
    static inline RandomSequence sequence_{};
    TB_PROCESS_MEMBER(sequence_);
};

}  // namespace tb::game

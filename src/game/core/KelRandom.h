#pragma once
#include <cstdint>

namespace tb::game {

// The game's own seedable generator, independent of any engine generator: the level
// order is drawn from it (seeded with level numbers), so its arithmetic must not change.
// A Lehmer step with multiplier 16807 whose product wraps at 32 bits before the
// reduction modulo 2^31 - 1, so it is not the textbook minimal-standard sequence.
//
// One process-wide state; main thread only.
class KelRandom {
public:
    // The bit pattern of `newSeed`, taken as unsigned.
    static void SetSeed(int newSeed);
    // 0 becomes 1; then one step is taken and its result dropped.
    static void SetSeed(uint32_t newSeed);
    static uint32_t GetSeed() { return seed_; }
    // The state a new process starts in (no step taken, unlike SetSeed(1)).
    static void ResetState() { seed_ = 1; }

    // One step; returns the new seed.
    static uint32_t Generate();
    static uint32_t NextInt() { return Generate(); }
    // One step as a float in [0, 1]; seeds near 2^31 round to exactly 1.
    static float NextDouble();

    static float value() { return NextDouble() * 1.0f; }
    static float Value(float n) { return NextDouble() * n; }
    // min + floor(r × (max − min [+ 1 with include])): in [min, max) while r < 1, and in
    // [max, min] when max < min.
    static int Range(int min, int max, bool include = false);
    static float Range(float min, float max, bool include = false);
    // Bounds of mixed or other types would quietly pick the integer form (Range(0.5, 1)
    // is Range(0, 1)); write both in the type meant.
    template <class A, class B>
    static void Range(A min, B max, bool include = false) = delete;
    // floor(r × (n + 1)): 0 to n.
    static int RandomInt(int n);
    // floor(value^gamma × (max − min + 1) + min): gamma above 1 leans towards min.
    static int WeightedRandom(int min, int max, float gamma);

private:
    static inline uint32_t seed_ = 1;
};

}  // namespace tb::game

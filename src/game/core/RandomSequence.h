#pragma once
#include <cstdint>

namespace tb::game {

// The arithmetic of the game's own seedable generator, as a value: a Lehmer step with
// multiplier 16807 whose product wraps at 32 bits before the reduction modulo 2^31 - 1,
// so it is not the textbook minimal-standard sequence. KelRandom is the process-wide
// one that play draws from; a computation that must not disturb play (the level choice)
// draws from a sequence of its own.
class RandomSequence {
public:
    // The bit pattern of `newSeed`, taken as unsigned.
    void SetSeed(int newSeed) { SetSeed(static_cast<uint32_t>(newSeed)); }
    // 0 becomes 1; then one step is taken and its result dropped.
    void SetSeed(uint32_t newSeed);
    uint32_t GetSeed() const { return seed_; }
    // Puts the state back exactly (no step taken).
    void SetState(uint32_t state) { seed_ = state; }

    // One step; returns the new seed.
    uint32_t Generate();
    // One step as a float in [0, 1]; seeds near 2^31 round to exactly 1.
    float NextDouble();
    // min + floor(r × (max − min [+ 1 with include])): in [min, max) while r < 1, and in
    // [max, min] when max < min.
    int Range(int min, int max, bool include = false);
    float Range(float min, float max, bool include = false);
    // floor(r × (n + 1)): 0 to n.
    int RandomInt(int n);
    // floor(value^gamma × (max − min + 1) + min): gamma above 1 leans towards min.
    int WeightedRandom(int min, int max, float gamma);

private:
    uint32_t seed_ = 1;
};

}  // namespace tb::game

#include "game/core/RandomSequence.h"

#include <climits>
#include <cmath>

namespace tb::game {
namespace {

constexpr uint32_t kMultiplier = 16807;
constexpr uint32_t kModulus = 2147483647;  // 2^31 - 1
constexpr float kScale = 0x1p-31f;          // 4.656613e-10

// Floor to a 32-bit integer the way the level order was first computed: a result that
// does not fit (infinity, NaN, out of range) is the smallest integer.
int FloorToInt(float v) {
    double f = std::floor(static_cast<double>(v));
    if (!(f >= static_cast<double>(INT_MIN) && f <= static_cast<double>(INT_MAX))) return INT_MIN;
    return static_cast<int>(f);
}

// Integer sums and differences wrap at 32 bits, as the original arithmetic did.
int WrapAdd(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int WrapSub(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

}  // namespace

void RandomSequence::SetSeed(uint32_t newSeed) {
    seed_ = newSeed == 0 ? 1 : newSeed;
    Generate();
}

uint32_t RandomSequence::Generate() {
    uint32_t product = seed_ * kMultiplier;  // unsigned: keeps the low 32 bits
    seed_ = product % kModulus;
    return seed_;
}

float RandomSequence::NextDouble() {
    float f = static_cast<float>(static_cast<double>(Generate()));
    return f * kScale;
}

int RandomSequence::Range(int min, int max, bool include) {
    float r = NextDouble();
    float n = static_cast<float>(WrapAdd(WrapSub(max, min), include ? 1 : 0));
    return WrapAdd(min, FloorToInt(r * n));
}

float RandomSequence::Range(float min, float max, bool include) {
    return min + NextDouble() * (max - min + (include ? 1.0f : 0.0f));
}

int RandomSequence::RandomInt(int n) {
    float r = NextDouble();
    return FloorToInt(r * static_cast<float>(WrapAdd(n, 1)));
}

int RandomSequence::WeightedRandom(int min, int max, float gamma) {
    float weighted = static_cast<float>(std::pow(static_cast<double>(NextDouble()), static_cast<double>(gamma)));
    float span = static_cast<float>(WrapAdd(WrapSub(max, min), 1));
    return FloorToInt(weighted * span + static_cast<float>(min));
}

}  // namespace tb::game

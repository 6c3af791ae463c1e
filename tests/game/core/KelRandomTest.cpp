#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "game/core/KelRandom.h"

namespace tb::game {
namespace {

// Expected values come from an independent big-integer model of the wrapped step.
struct SequenceCase {
    uint32_t setSeed;
    uint32_t seedAfterSetSeed;
    std::vector<uint32_t> next;
};

TEST(KelRandom, StepsWrapTheProductAt32BitsBeforeTheReduction) {
    const SequenceCase cases[] = {
        // 282475249 × 16807 exceeds 2^32: the textbook generator gives 1622650073 next.
        {1, 16807, {282475249, 1622647863, 947787490, 1578127215, 13566058}},
        {5, 84035, {1412376245, 1670788372, 443986956, 1730576340, 278017868}},
        // The wrapped product 3922098112 reduced, not 1774614471.
        {1000000, 1774614465, {1692409831, 911111858, 1498587166, 1066275218, 136546367}},
        {2147483646, 2147450034, {1582533150, 1049671571, 251925478, 1421238539, 295508270}},
        {4294967295u, 2147466842, {1865025206, 807311034, 674860374, 1517160731, 1847053214}},
    };
    for (const SequenceCase& c : cases) {
        KelRandom::SetSeed(c.setSeed);
        EXPECT_EQ(KelRandom::GetSeed(), c.seedAfterSetSeed) << "SetSeed(" << c.setSeed << ")";
        for (size_t i = 0; i < c.next.size(); ++i) {
            uint32_t expected = c.next[i];
            EXPECT_EQ(i % 2 == 0 ? KelRandom::Generate() : KelRandom::NextInt(), expected)
                << "step " << i + 1 << " after SetSeed(" << c.setSeed << ")";
            EXPECT_EQ(KelRandom::GetSeed(), expected);
        }
    }
}

TEST(KelRandom, SeedZeroActsAsOneAndSignedSeedsUseTheirBitPattern) {
    KelRandom::SetSeed(0);
    EXPECT_EQ(KelRandom::GetSeed(), 16807u);
    EXPECT_EQ(KelRandom::Range(0, 10, false), 1);
    EXPECT_EQ(KelRandom::GetSeed(), 282475249u);

    KelRandom::SetSeed(-1);
    EXPECT_EQ(KelRandom::GetSeed(), 2147466842u);  // as SetSeed(4294967295)
    KelRandom::SetSeed(static_cast<int>(-987914803));
    uint32_t fromSigned = KelRandom::Generate();
    KelRandom::SetSeed(3307052493u);
    EXPECT_EQ(KelRandom::Generate(), fromSigned);
}

struct RangeCase {
    uint32_t seed;
    int min, max;
    bool include;
    int expected;
};

TEST(KelRandom, IntegerRangeFloorsTheSinglePrecisionProduct) {
    const RangeCase cases[] = {
        {1, 0, 10, false, 1},
        {5, 0, 10, false, 6},
        // The next seed, 2147483600, rounds to 2^31: r is exactly 1 and max itself comes out.
        {94734009, 0, 10, false, 10},
        {94734009, 0, 10, true, 11},
        {7, 3, 3, true, 3},
        // Bounds the wrong way round give a value in [max, min].
        {7, 10, 0, false, 0},
        {12345, -5, 5, true, 4},
        {42, 0, 1000000, false, 524587},
    };
    for (const RangeCase& c : cases) {
        KelRandom::SetSeed(c.seed);
        EXPECT_EQ(KelRandom::Range(c.min, c.max, c.include), c.expected)
            << "seed " << c.seed << " Range(" << c.min << ", " << c.max << ", " << c.include << ")";
    }
}

TEST(KelRandom, NextDoubleIsTheSeedInSinglePrecisionTimesTwoToTheMinus31) {
    KelRandom::SetSeed(1);
    EXPECT_EQ(KelRandom::NextDouble(), static_cast<float>(282475249.0) * 4.656613e-10f);
    KelRandom::SetSeed(3307052493u);  // next seed 2147483646
    EXPECT_EQ(KelRandom::NextDouble(), 1.0f);
}

TEST(KelRandom, FloatFormsScaleOneDraw) {
    const float r1 = static_cast<float>(282475249.0) * 4.656613e-10f;  // first draw after SetSeed(1)
    KelRandom::SetSeed(1);
    EXPECT_EQ(KelRandom::Range(0.5f, 1.5f), 0.5f + r1 * 1.0f);
    KelRandom::SetSeed(1);
    EXPECT_EQ(KelRandom::Range(-1.0f, 1.0f, true), -1.0f + r1 * 3.0f);
    KelRandom::SetSeed(1);
    EXPECT_EQ(KelRandom::Value(4.0f), r1 * 4.0f);
    KelRandom::SetSeed(1);
    EXPECT_EQ(KelRandom::value(), r1);
}

TEST(KelRandom, RandomIntAndWeightedRandomFloorTheSameWay) {
    KelRandom::SetSeed(5);  // r = 0.6577
    EXPECT_EQ(KelRandom::RandomInt(9), 6);
    KelRandom::SetSeed(1);  // r = 0.1315; sqrt(r) = 0.3627
    EXPECT_EQ(KelRandom::WeightedRandom(0, 9, 0.5f), 3);
    KelRandom::SetSeed(1);
    EXPECT_EQ(KelRandom::WeightedRandom(0, 9, 2.0f), 0);
    KelRandom::SetSeed(1);
    EXPECT_EQ(KelRandom::WeightedRandom(20, 29, 0.5f), 23);
}

TEST(KelRandom, ASeedThatStepsToZeroStaysThereAndInfinityFloorsToTheSmallestInteger) {
    // 868985321 × 16807 wraps to exactly 2^31 − 1, so the step lands on 0, which the
    // generator never leaves. Level seeds (small numbers and their first draws) never
    // reach it.
    KelRandom::SetSeed(868985321u);
    EXPECT_EQ(KelRandom::GetSeed(), 0u);
    EXPECT_EQ(KelRandom::value(), 0.0f);
    // 0 to the power −1 is +infinity.
    EXPECT_EQ(KelRandom::WeightedRandom(0, 10, -1.0f), INT_MIN);
    EXPECT_EQ(KelRandom::Range(3, 8, false), 3);
}

TEST(KelRandom, ExtremeBoundsWrapLikeThe32BitArithmeticInsteadOfOverflowing) {
    KelRandom::SetSeed(1);
    // max − min + 1 wraps to 0, so the draw adds nothing.
    EXPECT_EQ(KelRandom::Range(INT_MIN, INT_MAX, true), INT_MIN);
    KelRandom::SetSeed(1);
    // n + 1 wraps to INT_MIN, so the draw scales a negative span.
    EXPECT_EQ(KelRandom::RandomInt(INT_MAX), -282475264);
}

}  // namespace
}  // namespace tb::game

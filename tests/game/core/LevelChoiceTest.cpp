#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "game/core/KelRandom.h"
#include "game/core/LevelChoice.h"

namespace tb::game {
namespace {

// The choice as the level manager made it on the game's own generator before it became
// a function of its own: the reference the function must agree with, index and
// generator state alike, since play draws on from that state.
struct Reference {
    int index;
    uint32_t state;
};

Reference ChooseOnTheGamesGenerator(int level, int n, int t) {
    KelRandom::SetSeed(level - 1);
    int i = level - 1;
    if (i >= n && n > 3) {
        std::vector<int> taken;
        for (int k = 3; k >= 1; --k) {
            KelRandom::SetSeed(level + k - 1);
            const int r = KelRandom::Range(t, n, false);
            taken.push_back(r + k);
            taken.push_back(r);
        }
        KelRandom::SetSeed(level - 1);
        int r = KelRandom::Range(t, n, false);
        for (int tries = 0; std::find(taken.begin(), taken.end(), r) != taken.end() && tries < 10000; ++tries)
            r = KelRandom::Range(t, n, false);
        i = r;
    } else if (i >= n) {
        i = (level - 1) % n;
    }
    return {i, KelRandom::GetSeed()};
}

TEST(LevelChoice, AgreesWithTheGamesOwnDrawForLevels1To1000) {
    const int t = 7;
    for (int n : {3, 8, 20}) {
        for (int level = 1; level <= 1000; ++level) {
            const Reference expected = ChooseOnTheGamesGenerator(level, n, t);
            const LevelChoice::Choice got = LevelChoice::Choose(level, n, t);
            ASSERT_EQ(got.index, expected.index) << "level " << level << " of a list of " << n;
            ASSERT_EQ(got.generatorState, expected.state) << "level " << level << " of a list of " << n;
            ASSERT_GE(got.index, 0);
            ASSERT_LT(got.index, n);
            if (level > n && n > 3) {
                ASSERT_GE(got.index, t) << "a tutorial came back at level " << level;
            }
        }
    }
}

TEST(LevelChoice, KnownLevelsOfTheShippedListAndOfAShortOne) {
    struct Case {
        int count, level, index;
    } cases[] = {{20, 1, 0}, {20, 20, 19}, {20, 21, 15}, {20, 22, 16}, {20, 24, 7}, {3, 4, 0}, {3, 5, 1}, {3, 3, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelChoice::TemplateIndex(c.level, c.count, 7), c.index) << c.count << " entries, level " << c.level;
}

// Asking never disturbs the generator that play draws from.
TEST(LevelChoice, AskingLeavesTheGamesGeneratorAlone) {
    KelRandom::SetSeed(12345);
    const uint32_t before = KelRandom::GetSeed();
    for (int level = 1; level < 200; ++level) LevelChoice::Choose(level, 20, 7);
    EXPECT_EQ(KelRandom::GetSeed(), before);
}

// A designer's list with no more entries than its tutorials, an empty list, and level
// numbers a damaged save or a command line could hold: the answer is an entry of the
// list (or -1 for no list), never an index past its end.
TEST(LevelChoice, EveryAnswerIsAnEntryOfTheList) {
    for (int n = 1; n <= 8; ++n)
        for (int level : {1, 2, 7, 8, 9, 50, 999, 0, -5, INT_MIN, INT_MAX - 1, INT_MAX}) {
            const int i = LevelChoice::TemplateIndex(level, n, 7);
            EXPECT_GE(i, 0) << n << " entries, level " << level;
            EXPECT_LT(i, n) << n << " entries, level " << level;
        }
    EXPECT_EQ(LevelChoice::TemplateIndex(5, 0, 7), -1);
    EXPECT_EQ(LevelChoice::TemplateIndex(0, 20, 7), 0);
}

}  // namespace
}  // namespace tb::game

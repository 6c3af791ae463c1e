#include "game/core/LevelChoice.h"

#include <algorithm>
#include <vector>

#include "game/core/RandomSequence.h"

namespace tb::game {
namespace {

// Seeds are level numbers plus small offsets; past the largest level number they wrap
// as the seed's bit pattern does, never overflowing.
int Offset(int level, int by) { return static_cast<int>(static_cast<uint32_t>(level) + static_cast<uint32_t>(by)); }

// At most six values are ruled out; a list with fewer free entries would redraw for ever,
// so stop after enough draws to have met every entry many times.
int DrawAvoiding(RandomSequence& random, int first, int count, const std::vector<int>& taken) {
    int r = random.Range(first, count, false);
    for (int tries = 0; std::find(taken.begin(), taken.end(), r) != taken.end() && tries < 10000; ++tries)
        r = random.Range(first, count, false);
    return r;
}

// The entries the draw may return: past the tutorials, or the whole list when it holds
// no more than its tutorials (a short list of a designer's), so a draw never leaves it.
int FirstDrawable(int count, int lastTutorialIndex) {
    return lastTutorialIndex >= 0 && lastTutorialIndex < count ? lastTutorialIndex : 0;
}

int DrawPastTheList(RandomSequence& random, int level, int count, int first) {
    std::vector<int> taken;
    for (int k = 3; k >= 1; --k) {
        random.SetSeed(Offset(level, k - 1));
        const int r = random.Range(first, count, false);
        taken.push_back(r + k);
        taken.push_back(r);
    }
    random.SetSeed(Offset(level, -1));
    return DrawAvoiding(random, first, count, taken);
}

}  // namespace

LevelChoice::Choice LevelChoice::Choose(int level, int count, int lastTutorialIndex) {
    Choice choice;
    if (count <= 0) return choice;
    level = std::max(level, 1);  // there is no level before the first
    RandomSequence random;
    random.SetSeed(level - 1);
    const int i = level - 1;
    if (i < count)
        choice.index = i;
    else if (count > 3)
        choice.index = DrawPastTheList(random, level, count, FirstDrawable(count, lastTutorialIndex));
    else
        choice.index = i % count;
    choice.generatorState = random.GetSeed();
    return choice;
}

int LevelChoice::RandomIndex(int level, int count, int lastTutorialIndex) {
    if (count <= 0) return -1;
    RandomSequence random;
    return DrawPastTheList(random, std::max(level, 1), count, FirstDrawable(count, lastTutorialIndex));
}

}  // namespace tb::game

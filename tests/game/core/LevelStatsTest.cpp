/*
 * Pins the exact text of LevelStats::ToString: a negative solved value prints as it stands, and
 * setting stars changes nothing in it.
 */
#include <gtest/gtest.h>

#include "game/core/LevelStats.h"

namespace tb::game {
namespace {

TEST(LevelStats, TextNamesTheLevelAndWhetherItIsUnlockedAndSolved) {
    LevelStats stats;
    EXPECT_EQ(stats.ToString(), "[Level: Id=0, unlocked=0 solved=0 ]");
    stats.level_id = 12;
    stats.unlocked = 1;
    stats.solved = -2;
    stats.stars = 3;
    EXPECT_EQ(stats.ToString(), "[Level: Id=12, unlocked=1 solved=-2 ]");
}

}  // namespace
}  // namespace tb::game

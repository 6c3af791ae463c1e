/*
 * Checks how the row of hearts follows the number of lives. A heart whose fill must change bounces
 * and is raised in the sorting order, holds its old fill for a moment, then moves to the new one
 * and drops back. Hearts whose fill stays the same do not react, and a game with a single life
 * leaves the row alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "HudFixture.h"

namespace tb::game {
namespace {

using Hearts = HudFixture;

TEST_F(Hearts, LivesLostAndRegainedDrainAndRefillTheHeartsAboveTheCount) {
    struct Case {
        float from, to;
        std::array<float, 3> fills;
        std::array<bool, 3> bounce;
    };
    // Heart i shows the lives minus i, kept between 0 and 1: 2.25 lives give 1, 1 and 0.25. A
    // heart bounces just where that value differs between the two counts.
    const std::vector<Case> cases = {
        {3.0f, 1.5f, {1.0f, 0.5f, 0.0f}, {false, true, true}},  // the half life sits in the second heart
        {1.5f, 3.0f, {1.0f, 1.0f, 1.0f}, {false, true, true}},  // the first heart was never touched
        {3.0f, 0.0f, {0.0f, 0.0f, 0.0f}, {true, true, true}},
        {0.0f, 2.0f, {1.0f, 1.0f, 0.0f}, {true, true, false}},  // no heart for a life not given
        {2.0f, 2.25f, {1.0f, 1.0f, 0.25f}, {false, false, true}},
    };
    BuildHud();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        SettleLives(c.from);
        const std::array<float, 3> before = {Fill(0), Fill(1), Fill(2)};

        KelPlayerData::setLives(c.to);
        // Twelve frames fall inside the quarter-second hold, so the bounce is visible while the
        // fill has not moved yet.
        RunSeconds(0.2f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Bouncing(i), c.bounce[i]) << "heart " << i;
            EXPECT_EQ(Heart(i)->sort->sortingOrder, c.bounce[i] ? 10 : 0) << "heart " << i;
            EXPECT_FLOAT_EQ(Fill(i), before[i]) << "heart " << i << " holds its fill for a quarter second";
        }
        // Brings the total to 0.8 seconds, past the hold, the refill and the bounce.
        RunSeconds(0.6f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(Fill(i), c.fills[i]) << "heart " << i;
            EXPECT_FALSE(Bouncing(i)) << "heart " << i;
            EXPECT_EQ(Heart(i)->sort->sortingOrder, 0) << "heart " << i;
        }
    }
}

TEST_F(Hearts, AHeartToldTheFillItIsAlreadyHeadingForDoesNotBounceAgain) {
    BuildHud();
    SettleLives(3.0f);
    HeartScript* heart = Heart(1);

    heart->Change(0.5f);
    RunSeconds(0.3f);
    ASSERT_EQ(heart->sort->sortingOrder, 10);
    // Repeated 0.3 seconds into the bounce. The check comes at 0.55 seconds, when the first bounce
    // is over but one restarted here would be only 0.25 seconds old and still under way.
    heart->Change(0.5f);
    RunSeconds(0.25f);
    EXPECT_FALSE(Bouncing(1)) << "the first bounce ended on time: it was not restarted";
    EXPECT_EQ(heart->sort->sortingOrder, 0);
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(heart->fillImage->fillAmount, 0.5f);

    // The same fill once more, now that the heart has reached it: being at the target counts like
    // heading for it.
    heart->Change(0.5f);
    engine->Frame();
    EXPECT_FALSE(Bouncing(1));
    EXPECT_EQ(heart->sort->sortingOrder, 0);

    heart->Change(0.25f);
    engine->Frame();
    EXPECT_TRUE(Bouncing(1)) << "a new fill bounces";
}

TEST_F(Hearts, TheRowShowsOneHeartPerLifeAndNothingMovesInAOneLifeGame) {
    // Set before the HUD is built, because the row decides then how many hearts to show. The
    // fixture puts the value back afterwards.
    KelGameGlobals::maxLives = 2.0f;
    BuildHud();
    EXPECT_TRUE(Heart(0)->gameObject()->activeSelf());
    EXPECT_TRUE(Heart(1)->gameObject()->activeSelf());
    EXPECT_FALSE(Heart(2)->gameObject()->activeSelf());
    SettleLives(2.0f);
    SettleLives(0.5f);
    EXPECT_FLOAT_EQ(Fill(0), 0.5f);
    EXPECT_FLOAT_EQ(Fill(1), 0.0f);
}

// With one life at most, losing it changes neither the fills nor the flash, and all three hearts
// of the template stay visible and full.
TEST_F(Hearts, AOneLifeGameLeavesTheHeartsAndTheFlashAlone) {
    KelGameGlobals::maxLives = 1.0f;
    BuildHud();
    KelPlayerData::setLives(1.0f);
    KelPlayerData::setLives(0.0f);
    RunSeconds(0.5f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Heart(i)->gameObject()->activeSelf()) << "the template's row is left as it is";
        EXPECT_FLOAT_EQ(Fill(i), 1.0f);
    }
    EXPECT_EQ(Flash()->color.a, 0.0f);
}

}  // namespace
}  // namespace tb::game

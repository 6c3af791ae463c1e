/*
 * Checks the red flash over the screen when lives change, and that hiding the HUD halts its
 * animations cleanly. The flash takes its colour from the colour manager and its starting opacity
 * from the canvas group on the same object, then fades to nothing. Gains and losses alike restart
 * it.
 */
#include <gtest/gtest.h>

#include "HudFixture.h"

namespace tb::game {
namespace {

using DangerFlash = HudFixture;

TEST_F(DangerFlash, EachChangeOfLivesRestartsTheFadeFromTheGroupsOpacity) {
    BuildHud();
    auto* group = Find("Danger")->GetComponent<CanvasGroup>();
    // Set before the change of lives, as the fade starts from this value.
    group->alpha = 0.8f;
    KelPlayerData::setLives(2.0f);
    engine->Frame();
    const Color first = Flash()->color;
    EXPECT_GT(first.a, 0.7f);
    EXPECT_NEAR(first.r, 1.0f, 1e-4f);
    // The fixture's colour is #FF5A5A, and 5A is 90 of 255.
    EXPECT_NEAR(first.g, 90.0f / 255.0f, 1e-4f) << "the colour manager's danger colour";

    RunSeconds(0.75f);
    EXPECT_LT(Flash()->color.a, 0.1f) << "fast at first";
    KelPlayerData::setLives(3.0f);  // a gain flashes too
    engine->Frame();
    EXPECT_GT(Flash()->color.a, 0.7f) << "restarted from the group's opacity";

    RunSeconds(1.5f);
    EXPECT_EQ(Flash()->color.a, 0.0f);
}

// Opening the settings hides the game screen, and the HUD with it, whatever it was doing.
TEST_F(DangerFlash, AHudHiddenInMidAnimationComesBackAtRest) {
    BuildHud();
    SettleLives(3.0f);
    KelPlayerData::setLives(1.5f);
    KelPlayerData::setCollectedCoins(1);
    RunSeconds(0.4f);
    ASSERT_GT(Flash()->color.a, 0.0f);
    ASSERT_TRUE(Bouncing(1));

    hud->SetActive(false);
    hud->SetActive(true);
    engine->Frame();
    EXPECT_EQ(Flash()->color.a, 0.0f);
    EXPECT_EQ(CollectedLabel()->transform()->localScale().x, 1.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Bouncing(i)) << "heart " << i;
        EXPECT_EQ(Heart(i)->sort->sortingOrder, 0) << "heart " << i;
    }
    // Hiding does not lose the target: the hearts come back at the fills for 1.5 lives instead of
    // the level reached when the drain was cut short.
    EXPECT_FLOAT_EQ(Fill(1), 0.5f);
    EXPECT_FLOAT_EQ(Fill(2), 0.0f);
}

}  // namespace
}  // namespace tb::game

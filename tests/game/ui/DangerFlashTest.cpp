#include <gtest/gtest.h>

#include "HudFixture.h"

namespace tb::game {
namespace {

using DangerFlash = HudFixture;

TEST_F(DangerFlash, EachChangeOfLivesRestartsTheFadeFromTheGroupsOpacity) {
    BuildHud();
    auto* group = Find("Danger")->GetComponent<CanvasGroup>();
    group->alpha = 0.8f;
    KelPlayerData::setLives(2.0f);
    engine->Frame();
    const Color first = Flash()->color;
    EXPECT_GT(first.a, 0.7f);
    EXPECT_NEAR(first.r, 1.0f, 1e-4f);
    EXPECT_NEAR(first.g, 90.0f / 255.0f, 1e-4f) << "the colour manager's danger colour";

    RunSeconds(0.75f);
    EXPECT_LT(Flash()->color.a, 0.1f) << "fast at first";
    KelPlayerData::setLives(3.0f);  // a gain flashes too
    engine->Frame();
    EXPECT_GT(Flash()->color.a, 0.7f) << "restarted from the group's opacity";

    RunSeconds(1.5f);
    EXPECT_EQ(Flash()->color.a, 0.0f);
}

}  // namespace
}  // namespace tb::game

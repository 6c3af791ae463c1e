/*
 * Checks the card shown after a level: first the star rule by itself, then the whole card at two
 * window sizes. For each case the parametrized test removes acorns from the level, sets the
 * collected count to match, completes the level and reads the stars, message and heading out of
 * the scene. The cases share one running game, so each ends by restarting the level.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScreensFixture.h"
#include "game/core/KelPlayerData.h"
#include "game/level_objects/AcornPickup.h"
#include "game/level_objects/LevelHandler.h"
#include "game/ui/LevelResultCard.h"
#include "platform/core/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "support/Pictures.h"

namespace tb::game {
namespace {

TEST(ResultCardStars, OneForTheGoalOneForHalfTheAcornsOneForAll) {
    struct Case {
        // Half is not rounded down: 1 of 3 earns one star, though 3 / 2 in whole numbers is 1. A
        // level with no acorns at all, 0 of 0, earns all three.
        int collected, total, stars;
    } cases[] = {{0, 10, 1}, {4, 10, 1}, {5, 10, 2}, {9, 10, 2}, {10, 10, 3},
                 {0, 1, 1},  {1, 1, 3},  {1, 3, 1},  {2, 3, 2},  {0, 0, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelResultCard::StarsFor(c.collected, c.total), c.stars) << c.collected << " of " << c.total;
}

class ResultCard : public ScreensFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Window size and level are set before Relaunch, so the game comes up with both already in
    // place.
    void SetUp() override {
        ScreensFixture::SetUp();
        Screen::SetSize(GetParam().first, GetParam().second);
        KelPlayerData::setLevel(5);  // seventeen acorns
        Relaunch();
        gm().StartLevel();
        engine->Frame();
    }

    std::vector<AcornPickup*> Acorns() const {
        std::vector<AcornPickup*> found;
        LevelHandler::LoadedLevel->gameObject()->GetComponentsInChildren(found, true);
        return found;
    }
    static const Sprite* StarSprite(const char* which) {
        return GameObject::Find(std::string("Canvas/LevelCompletedScreen/Content/SafeArea/Panel/Stars/") + which)
            ->GetComponent<Image>()
            ->sprite;
    }
};

// The card shows the stars earned (left to right) and the acorns picked up, with one call
// to action, at the default window and on a tall phone.
TEST_P(ResultCard, ShowsTheStarsEarnedAndTheAcorns) {
    const int total = static_cast<int>(Acorns().size());
    ASSERT_GT(total, 4);
    const Sprite* earned = Resources::Load<Sprite>("Sprites/star_large");
    struct Case {
        // Acorns the player is taken to have picked up.
        int collected;
        bool takeAll;
        int stars;
    } cases[] = {{0, false, 1}, {total / 2 + 1, false, 2}, {total, true, 3}};
    // With 17 acorns the middle case collects 17 / 2 + 1 = 9, just over half, for two stars.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        std::vector<AcornPickup*> acorns = Acorns();
        const int left = c.takeAll ? 0 : total - c.collected;
        // The card's total is what was collected plus what is still in the level, so the collected
        // acorns must be gone before LevelCompleted runs. For 9 of 17, left is 8 and indexes 8 to
        // 16 go.
        for (int i = left; i < static_cast<int>(acorns.size()); ++i) Object::DestroyImmediate(acorns[i]->gameObject());
        KelPlayerData::setCollectedCoins(c.collected);
        gm().LevelCompleted();
        RunSeconds(1.2f);
        const auto [w, h] = GetParam();
        test::CaptureFrame(
            *engine, data.path(),
            "result_" + std::to_string(c.stars) + "_stars_" + std::to_string(w) + "x" + std::to_string(h));
        // Comparing both sides as booleans also checks that an unearned star does not have the
        // earned sprite.
        EXPECT_EQ(StarSprite("Left") == earned, c.stars >= 1);
        EXPECT_EQ(StarSprite("Middle") == earned, c.stars >= 2);
        EXPECT_EQ(StarSprite("Right") == earned, c.stars >= 3);
        const Text* line =
            GameObject::Find("Canvas/LevelCompletedScreen/Content/SafeArea/Panel/Message")->GetComponent<Text>();
        EXPECT_EQ(line->text, std::to_string(c.collected) + " of " + std::to_string(c.collected + left) + " acorns");
        // Indexed by the star count; slot 0 is a filler, as the goal alone earns one star.
        const char* cheers[] = {"", "Nice!", "Great!", "Awesome!"};
        EXPECT_EQ(
            GameObject::Find("Canvas/LevelCompletedScreen/Content/SafeArea/Panel/Heading")->GetComponent<Text>()->text,
            cheers[c.stars]);
        // By now 1.2 seconds have passed, longer than the second after which a hint would appear.
        EXPECT_FALSE(Shown("Canvas/LevelCompletedScreen/Content/SafeArea/TapLabel")) << "one call to action";
        // A fresh level for the next case, as Next would build it.
        gm().RestartLevel();
        engine->Frame();
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ResultCard, ::testing::Values(std::pair{540, 960}, std::pair{1080, 2340}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // plain x in 540x960.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace tb::game

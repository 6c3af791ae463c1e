/*
 * Checks the acorn counters of the HUD: the text follows changes to the player data at once, while
 * the bounce shows on the label's scale after a frame. A counter bounces when its value is above
 * its own threshold and its label can be seen. Most tests set the player data directly on a HUD
 * without a game; the last runs a real level, where collected acorns join the balance on winning.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/flow/KelGameManager.h"
#include "game/ui/CoinLabelScript.h"
#include "HudFixture.h"

namespace tb::game {
namespace {

using CoinCounters = HudFixture;

// A bounce is read from the scale, with a small margin so that rounding at rest does not count as
// movement.
bool Bounced(const Text* label) { return label->transform()->localScale().x > 1.001f; }

TEST_F(CoinCounters, TheCollectedCounterBouncesOnlyAboveItsThreshold) {
    struct Case {
        int threshold, collected;
        bool bounce;
    };
    // The threshold is exclusive: with 5 as the threshold, 5 collected stays still and 6 bounces.
    const std::vector<Case> cases = {{0, 0, false}, {0, 1, true}, {5, 5, false}, {5, 6, true}};
    BuildHud();
    auto* counter = Find("TopBar/Collected")->GetComponent<CollectedCoinLabelScript>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << ", collected " << c.collected);
        counter->coins = c.threshold;
        KelPlayerData::setCollectedCoins(c.collected);
        // The tween needs a frame before the scale leaves 1, although the text is already right by
        // then.
        engine->Frame();
        EXPECT_EQ(CollectedLabel()->text, std::to_string(c.collected));
        EXPECT_EQ(Bounced(CollectedLabel()), c.bounce);
        RunSeconds(0.5f);
        EXPECT_EQ(CollectedLabel()->transform()->localScale().x, 1.0f) << "back to its size within half a second";
    }
}

// Two ways of being hidden behave differently. With the whole pill off, the counter misses the
// change and reads the value again when enabled; with just the Count child off, it still updates
// the text but skips the bounce.
TEST_F(CoinCounters, AHiddenCounterCatchesUpWhenShownWithoutBouncing) {
    BuildHud();
    GameObject* pill = Find("TopBar/Collected");
    pill->SetActive(false);
    KelPlayerData::setCollectedCoins(4);
    EXPECT_EQ(CollectedLabel()->text, "0") << "not listening while hidden";
    pill->SetActive(true);
    EXPECT_EQ(CollectedLabel()->text, "4");

    Find("TopBar/Collected/Count")->SetActive(false);
    KelPlayerData::setCollectedCoins(5);
    EXPECT_EQ(CollectedLabel()->text, "5");
    EXPECT_FALSE(Bounced(CollectedLabel())) << "a label out of sight does not bounce";
}

TEST_F(CoinCounters, ATotalCounterShowsTheBankedBalanceAndBouncesAsItGrows) {
    KelPlayerData::setCoins(40);
    BuildHud();
    // The label reference "." points at the counter's own object, where the Text sits. The
    // threshold of 50 lies between the two balances used below, 40 and 52.
    GameObject* total = Instantiate(MakePrefab(R"({"name": "Total", "rectTransform": true, "components": [
      {"type": "Text"}, {"type": "CollectedCoinLabelScript", "label": ".", "counterType": "Total", "coins": 50}]})"));
    engine->Frame();
    Text* label = total->GetComponent<Text>();
    EXPECT_EQ(label->text, "TOTAL 40");
    EXPECT_FALSE(Bounced(label)) << "40 is not above the threshold";
    KelPlayerData::setCollectedCoins(12);
    EXPECT_EQ(label->text, "TOTAL 40") << "collected acorns count once banked";
    KelPlayerData::setCoins(52);
    engine->Frame();
    EXPECT_EQ(label->text, "TOTAL 52");
    EXPECT_TRUE(Bounced(label));
}

// The bad type is reported with the object's name and the counter then ignores both kinds of
// change, leaving the template's dash in place.
TEST_F(CoinCounters, ACounterOfNoKnownTypeSaysSoAndStaysStill) {
    BuildHud();
    GameObject* broken = Instantiate(MakePrefab(R"({"name": "Broken", "rectTransform": true, "components": [
      {"type": "Text", "text": "-"}, {"type": "CollectedCoinLabelScript", "label": ".", "counterType": 5}]})"));
    engine->Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CollectedCoinLabelScript on 'Broken': counterType 5 is out of range"));
    KelPlayerData::setCollectedCoins(3);
    KelPlayerData::setCoins(3);
    EXPECT_EQ(broken->GetComponent<Text>()->text, "-");
}

// The real game around the HUD: what a player sees through a won level.
TEST_F(CoinCounters, ThroughAWonLevelTheCountersFollowThePlayersAcorns) {
    // Banked before the game starts, so the HUD has a balance to show as soon as it is built.
    KelPlayerData::setCoins(100);
    StartGame();
    BuildHud();
    EXPECT_EQ(CoinsLabel()->text, "100");
    gm().StartLevel();
    EXPECT_EQ(CollectedLabel()->text, "0");
    KelPlayerData::setCollectedCoins(KelPlayerData::collectedCoins() + 1);
    KelPlayerData::setCollectedCoins(KelPlayerData::collectedCoins() + 1);
    EXPECT_EQ(CollectedLabel()->text, "2");
    EXPECT_EQ(CoinsLabel()->text, "100") << "acorns are banked when the level is won";
    gm().LevelCompleted();
    // The two acorns join the 100 already banked. The collected count is not cleared by banking.
    EXPECT_EQ(CoinsLabel()->text, "102");
    EXPECT_EQ(CollectedLabel()->text, "2") << "the level's count stays up on the completed screen";
}

}  // namespace
}  // namespace tb::game

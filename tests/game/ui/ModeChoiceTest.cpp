// The main menu's choice of the way to play, touched as a finger would, and the words
// each way to play puts on the screens around it.
#include <string>

#include "ScreensFixture.h"
#include "game/core/GameFlow.h"
#include "game/ui/LevelResultCard.h"
#include "game/ui/ModeButton.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace tb::game {
namespace {

constexpr const char* kModes = "Canvas/MainScreen/Content/SafeArea/Modes/";

class ModeChoice : public ScreensFixture {
protected:
    bool Lit(const std::string& chip) {
        GameObject* go = GameObject::Find(kModes + chip);
        return go && go->GetComponent<ModeButton>()->lit();
    }
    std::string TextAt(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->GetComponent<Text>()->text : "(no " + path + ")";
    }
};

TEST_F(ModeChoice, EachChipOpensItsModeOnTheMenuAndTheTowerChipComesBack) {
    StartGame();
    RunSeconds(1.5f);
    struct Case {
        const char* chip;
        int scene;
    };
    for (const Case c : {Case{"Climber", 2}, Case{"Arena", 3}}) {
        SCOPED_TRACE(c.chip);
        ASSERT_EQ(SceneManager::activeSceneIndex(), 1);
        EXPECT_TRUE(Lit("Tower"));
        EXPECT_FALSE(Lit(c.chip));
        TapOn(kModes + std::string(c.chip));
        engine->RunFrames(2);
        ASSERT_EQ(SceneManager::activeSceneIndex(), c.scene);
        ASSERT_TRUE(GameFlow::present());
        EXPECT_EQ(GameFlow::current()->state, GameState::mainMenu) << "choosing a mode starts nothing";
        EXPECT_TRUE(Lit(c.chip));
        EXPECT_FALSE(Lit("Tower"));
        RunSeconds(1.5f);
        TapOn(kModes + std::string(c.chip));  // the lit chip stays where it is
        engine->RunFrames(2);
        EXPECT_EQ(SceneManager::activeSceneIndex(), c.scene);
        TapOn(kModes + std::string("Tower"));
        engine->RunFrames(2);
        EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
        EXPECT_EQ(GameFlow::current()->state, GameState::mainMenu);
        RunSeconds(1.5f);
    }
}

TEST_F(ModeChoice, EachModeWordsItsOwnScreens) {
    struct Case {
        const char* scene;
        const char* levelLabel;
        const char* tagline;
        bool acornCounter;
        const char* coinSprite;
    };
    const Case cases[] = {
        {"Scenes/Game", "Level 1", "Fling. Cling. Climb!", true, "Sprites/coin"},
        {"Scenes/Arena", "Arena 1", "Tap. Strike. Win!", true, "Sprites/coin_gold"},
        {"Scenes/EarlierClimber", "Reach the nest!", "Hop up the board!", false, "Sprites/coin"},
    };
    const std::string hud = "Canvas/GameScreen/Content/SafeArea/Hud/TopBar/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(engine->LoadSceneFile(c.scene)) << log.lines().back().text;
        engine->Frame();
        EXPECT_EQ(TextAt("Canvas/GameScreen/Content/SafeArea/LevelLabel"), c.levelLabel);
        EXPECT_EQ(TextAt("Canvas/MainScreen/Content/SafeArea/Title/Tagline"), c.tagline);
        EXPECT_EQ(Shown(hud + "Collected"), c.acornCounter);
        EXPECT_EQ(GameObject::Find(hud + "Coins/Icon")->GetComponent<Image>()->sprite,
                  Resources::Load<Sprite>(c.coinSprite));
    }
}

TEST(ModeWords, CountsAndLevelNumbersFillTheirPlaces) {
    EXPECT_EQ(LevelResultCard::CountText("{0} of {1} acorns", 3, 5), "3 of 5 acorns");
    EXPECT_EQ(LevelResultCard::CountText("{0} coins won", 12, 12), "12 coins won");
    EXPECT_EQ(LevelResultCard::CountText("{1}/{1}", 1, 40), "40/40");
    EXPECT_EQ(GameScreen::LevelText("Arena {0}", 7), "Arena 7");
    // The arena's stars: the hearts kept of three.
    EXPECT_EQ(LevelResultCard::StarsForLives(3.0f, 3.0f), 3);
    EXPECT_EQ(LevelResultCard::StarsForLives(1.5f, 3.0f), 2);
    EXPECT_EQ(LevelResultCard::StarsForLives(1.0f, 3.0f), 1);
    EXPECT_EQ(GameScreen::LevelText("Reach the nest!", 7), "Reach the nest!");
}

}  // namespace
}  // namespace tb::game

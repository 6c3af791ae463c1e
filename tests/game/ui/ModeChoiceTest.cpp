// The main menu's choice of the way to play, touched as a finger would, and the words
// each way to play puts on the screens around it.
#include <string>

#include "ScreensFixture.h"
#include "game/arena/KelPlayer.h"
#include "game/climber/Player.h"
#include "game/core/GameFlow.h"
#include "game/ui/LevelResultCard.h"
#include "game/ui/ModeButton.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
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
        // The board has no acorns: no counter of them at all.
        {"Scenes/EarlierClimber", "Reach the nest!", "Hop up the board!", false, nullptr},
    };
    const std::string hud = "Canvas/GameScreen/Content/SafeArea/Hud/TopBar/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(engine->LoadSceneFile(c.scene)) << log.lines().back().text;
        engine->Frame();
        EXPECT_EQ(TextAt("Canvas/GameScreen/Content/SafeArea/LevelLabel"), c.levelLabel);
        EXPECT_EQ(TextAt("Canvas/MainScreen/Content/SafeArea/Title/Tagline"), c.tagline);
        EXPECT_EQ(Shown(hud + "Collected"), c.acornCounter);
        if (!c.coinSprite) {
            EXPECT_FALSE(Shown(hud + "Coins")) << "a banked total counted";
            continue;
        }
        GameObject* icon = GameObject::Find(hud + "Coins/Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetComponent<Image>()->sprite, Resources::Load<Sprite>(c.coinSprite));
    }
}

// "Tap to play" shows a finger pressing on the one who plays: the tower game's bird stands
// under the hand's place by layout, the climber's bird and the arena's fighter get the hand
// brought to them, on a small phone and on a tall one.
TEST_F(ModeChoice, OnEachModesMenuTheHandPressesOnThePlayer) {
    struct Case {
        const char* scene;
        Transform* (*player)();
    };
    const Case cases[] = {
        {"Scenes/EarlierClimber", [] { return Player::instance.peek() ? Player::instance.peek()->transform() : nullptr; }},
        {"Scenes/Arena", [] { return KelPlayer::instance.peek() ? KelPlayer::instance.peek()->transform() : nullptr; }},
    };
    for (const auto& size : {std::pair{540, 960}, std::pair{1080, 2340}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(size.first));
            Screen::SetSize(size.first, size.second);
            ASSERT_TRUE(engine->LoadSceneFile(c.scene)) << log.lines().back().text;
            RunSeconds(1.5f);
            ASSERT_TRUE(Shown("Canvas/MainScreen/Content/SafeArea/TapLabel/Hand"));
            Transform* player = c.player();
            ASSERT_NE(player, nullptr);
            const Vector3 on = Camera::main()->WorldToScreenPoint(player->position());
            const Vector3 tip = GameObject::Find("Canvas/MainScreen/Content/SafeArea/TapLabel/Hand")->transform()->position();
            // Within the player's own size on the screen: a tenth of the screen's width.
            EXPECT_LT(Vector2::Distance({tip.x, tip.y}, {on.x, on.y}), size.first * 0.1f)
                << "the finger presses at " << tip.x << ", " << tip.y << "; the player is at " << on.x << ", " << on.y;
        }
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

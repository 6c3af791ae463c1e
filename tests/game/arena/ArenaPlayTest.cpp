#include <cmath>
#include <string>

#include "game/arena/EnemyScript.h"
#include "game/arena/KelPlayer.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameFlow.h"
#include "game/core/KelPlayerData.h"
#include "game/flow/KelLevelSOManager.h"
#include "game/ui/TutorialHandScript.h"
#include "platform/core/Input.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"
#include "support/Pictures.h"

namespace tb::game {
namespace {

// The arena scene as a player has it: a tap on the main menu starts the arena level the
// arena's own count names, and taps make the fighter strike whatever comes within reach.
class ArenaPlay : public test::GameFixture {
protected:
    // Opens the arena on its level `level` (its own count, apart from the tower game's).
    void Open(int level) {
        PlayerPrefs::SetInt("arena_level", level);
        ASSERT_TRUE(engine->LoadSceneFile("Scenes/Arena")) << (log.lines().empty() ? "" : log.lines().back().text);
        engine->Frame();
        ASSERT_TRUE(GameFlow::present());
        engine->RunFrames(90);  // the menu settles
        Tap(Middle());          // the main menu's "tap to play"
        engine->RunFrames(5);
        ASSERT_TRUE(GameFlow::current()->isPlaying());
        ASSERT_NE(KelPlayer::instance.peek(), nullptr);
    }
    void Tap(Vector2 p) {
        engine->scriptedInput().PointerAt(Time::frameCount() + 1, PointerPhase::Down, p);
        engine->Frame();
        engine->scriptedInput().PointerAt(Time::frameCount() + 1, PointerPhase::Up, p);
        engine->Frame();
    }
    Vector2 Middle() const { return {Screen::width() / 2.0f, Screen::height() * 0.45f}; }
    // The middle of an interface element, by its path in the scene.
    static Vector2 Centre(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        EXPECT_TRUE(go && go->activeInHierarchy()) << path << " is not on screen";
        if (!go) return {};
        Vector3 c[4];
        static_cast<const RectTransform*>(go->transform())->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }

    KelLevelSOManager* Manager() const { return dynamic_cast<KelLevelSOManager*>(KelLevelManager::instance.peek()); }
    int LiveEnemies() const { return Manager() ? static_cast<int>(Manager()->enemies.size()) : -1; }

    // Taps at the fighter's pace until the level ends one way or the other (or the taps
    // run out); `each` looks on after every frame.
    template <class Look>
    void Fight(Look each) {
        for (int i = 0; i < 600 && GameFlow::current()->state == GameState::game; ++i) {
            Tap(Middle());
            for (int f = 0; f < 16; ++f) {
                engine->Frame();
                each();
            }
        }
    }
    void Fight() {
        Fight([] {});
    }

    // An enemy in reach that has not struck yet.
    bool AnyWindingUp() const {
        if (!Manager()) return false;
        for (const auto& listed : Manager()->enemies)
            if (auto* e = dynamic_cast<EnemyScript*>(listed.get()); e && e->willAttack) return true;
        return false;
    }
};

// On a small phone and on a tall one, each with its own pictures.
class ArenaOnAPhone : public ArenaPlay, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        ArenaPlay::SetUp();
        Screen::SetSize(GetParam().first, GetParam().second);
    }
    // The small phone's pictures keep their plain names.
    void Picture(const std::string& name) {
        const bool small = GetParam().first == 540;
        test::CaptureFrame(*engine, data.path(),
                           small ? name : name + "_" + std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second));
    }
    float melt = -1.0f;  // when the first fallen enemy will lie melted
    bool melted = false;
    // The melt picture in play, five seconds after the first death since `coins` were held.
    void WatchTheMelt(int coins = 0) {
        if (melt < 0.0f && KelPlayerData::collectedCoins() > coins) melt = Time::time() + 5.3f;
        if (!melted && melt >= 0.0f && Time::time() > melt && GameFlow::current()->state == GameState::game) {
            melted = true;
            Picture("arena_melt");
        }
    }
};

TEST_P(ArenaOnAPhone, TappingAwayWinsTheFirstArenaLevelAndNextOpensTheSecond) {
    Open(1);
    const int atStart = LiveEnemies();
    ASSERT_GT(atStart, 0);
    const int towerLevel = PlayerPrefs::GetInt("level", 1);

    // The level manager initialised the arena's rig; it knocks the camera as blows land.
    CameraScript* rig = CameraScript::instance.peek();
    ASSERT_NE(rig, nullptr);
    EXPECT_FLOAT_EQ(rig->camDist, 32.0f);
    const Vector3 rest = rig->camPos;
    bool knocked = false;

    bool split = false;
    int splitAt = -1;
    Picture("arena_start");
    // Left alone, the first enemy to arrive winds up under its marker.
    for (int i = 0; i < 600 && !AnyWindingUp(); ++i) engine->Frame();
    EXPECT_TRUE(AnyWindingUp()) << "no enemy came to strike";
    engine->RunFrames(10);
    Picture("arena_marker");
    int frames = 0;
    Fight([&] {
        knocked = knocked || Vector3::Distance(rig->cam->transform()->localPosition(), rest) > 0.05f;
        // The third blow, a few frames after its tap.
        if (++frames == 2 * 16 + 4) Picture("arena_strike");
        // A few frames after the split: the copies have sprung out of the burst.
        if (splitAt < 0 && LiveEnemies() > atStart) splitAt = frames;
        if (!split && splitAt >= 0 && frames == splitAt + 8) {
            split = true;
            Picture("arena_split");
        }
        WatchTheMelt();
    });
    EXPECT_TRUE(split) << "the first blow splits a cute enemy";
    EXPECT_TRUE(knocked) << "the camera felt the blows";
    ASSERT_EQ(GameFlow::current()->state, GameState::levelCompleted) << LiveEnemies() << " enemies left";
    EXPECT_EQ(LiveEnemies(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("arena_level", 0), 2) << "the arena counts its own levels";
    EXPECT_EQ(PlayerPrefs::GetInt("level", 1), towerLevel) << "and leaves the tower game's alone";
    engine->RunFrames(60);
    Picture("arena_win");

    // A tap on the card goes on to the next arena level, at once in play.
    Tap(Middle());
    engine->RunFrames(5);
    EXPECT_TRUE(GameFlow::current()->isPlaying());
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(Manager()->levelName, "Level2");
    EXPECT_EQ(LiveEnemies(), 3);
    // The first level is over before its fallen melt: the melt is pictured in the second,
    // fought by a player who strikes only at an enemy in reach.
    if (!melted) {
        melt = -1.0f;
        const int coins = KelPlayerData::collectedCoins();
        for (int i = 0; i < 3000 && !melted && GameFlow::current()->state == GameState::game; ++i) {
            if (AnyWindingUp() && i % 16 == 0) Tap(Middle());
            engine->Frame();
            WatchTheMelt(coins);
        }
    }
    EXPECT_TRUE(melted) << "a fallen enemy melted in play";
}

INSTANTIATE_TEST_SUITE_P(Phones, ArenaOnAPhone, ::testing::Values(std::pair{540, 960}, std::pair{1080, 2340}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// The game screen shows the fighter's hearts; a blow to the fighter drains half of the last one.
TEST_F(ArenaPlay, TheFightersHeartsShowOnTheGameScreenAndDrainWithABlow) {
    Open(1);
    GameObject* part = GameObject::Find("Canvas/GameScreen/Content/SafeArea/Hearts");
    ASSERT_NE(part, nullptr) << "the hearts joined the game screen";
    Transform* coins = part->transform()->Find("TopBar/Coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_FALSE(coins->gameObject()->activeSelf()) << "the game screen counts the coins itself";
    Transform* fill = part->transform()->Find("TopBar/Hearts/Heart2/Bg/Fill");
    ASSERT_NE(fill, nullptr);
    GameObject* last = fill->gameObject();
    EXPECT_TRUE(last->activeInHierarchy());
    engine->RunFrames(30);
    EXPECT_FLOAT_EQ(last->GetComponent<Image>()->fillAmount, 1.0f);
    auto* enemy = dynamic_cast<EnemyScript*>(Manager()->enemies.front().get());
    ASSERT_NE(enemy, nullptr);
    KelPlayer::instance->Hit({}, enemy);
    engine->RunFrames(90);
    EXPECT_NEAR(last->GetComponent<Image>()->fillAmount, 1.0f - enemy->attackPower, 0.01f);
}

// A new player is shown the tap that punches from the start of the first fight; their
// own first tap ends the demonstration.
TEST_F(ArenaPlay, InTheFirstFightTheHandShowsTheTapUntilThePlayersOwn) {
    Open(1);
    ASSERT_TRUE(TutorialHandScript::instance.present());
    EXPECT_TRUE(TutorialHandScript::tutorialOn) << "the tap that started play did not end it";
    engine->RunFrames(80);  // the hand waits a second, then presses
    test::CaptureFrame(*engine, data.path(), "arena_first_fight");
    EXPECT_TRUE(TutorialHandScript::tutorialOn);
    Tap(Middle());
    EXPECT_FALSE(TutorialHandScript::tutorialOn);
}

// A tap on a button of the game screen does what the button says and throws no punch;
// the same tap on the arena throws one.
class ArenaButtons : public ArenaPlay, public ::testing::WithParamInterface<const char*> {};

TEST_P(ArenaButtons, ATapOnTheButtonThrowsNoPunch) {
    Open(1);
    engine->RunFrames(30);
    const int hand = KelPlayer::instance->hand;
    Tap(Centre(std::string("Canvas/GameScreen/Content/SafeArea/PlayButtons/") + GetParam()));
    engine->RunFrames(5);
    EXPECT_EQ(KelPlayer::instance->hand, hand) << "the fighter struck at a tap on " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(GameScreen, ArenaButtons, ::testing::Values("HomeButton", "SettingsButton"));

TEST_F(ArenaPlay, ATapOnTheArenaThrowsAPunch) {
    Open(1);
    engine->RunFrames(30);
    const int hand = KelPlayer::instance->hand;
    EXPECT_EQ(hand, 1) << "the tap that started play threw a punch";
    Tap(Middle());
    EXPECT_EQ(KelPlayer::instance->hand, -hand);
}

// Every shipped arena level, won by a player who does nothing but tap.
class EveryArenaLevel : public ArenaPlay, public ::testing::WithParamInterface<int> {};

TEST_P(EveryArenaLevel, IsWonByTapping) {
    Open(GetParam());
    ASSERT_EQ(Manager()->levelName, "Level" + std::to_string(GetParam()));
    ASSERT_GT(LiveEnemies(), 0);
    Fight();
    EXPECT_EQ(GameFlow::current()->state, GameState::levelCompleted)
        << LiveEnemies() << " enemies left, " << KelPlayerData::lives() << " lives";
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryArenaLevel, ::testing::Range(1, 9));

}  // namespace
}  // namespace tb::game

#include <cmath>
#include <string>

#include "game/arena/EnemyScript.h"
#include "game/arena/KelPlayer.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameFlow.h"
#include "game/core/KelPlayerData.h"
#include "game/flow/KelLevelSOManager.h"
#include "platform/core/Input.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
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

TEST_F(ArenaPlay, TappingAwayWinsTheFirstArenaLevelAndNextOpensTheSecond) {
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

    bool split = false, melt = false;
    float firstDeath = -1.0f;
    test::CaptureFrame(*engine, data.path(), "arena_start");
    // Left alone, the first enemy to arrive winds up under its marker.
    for (int i = 0; i < 600 && !AnyWindingUp(); ++i) engine->Frame();
    EXPECT_TRUE(AnyWindingUp()) << "no enemy came to strike";
    engine->RunFrames(10);
    test::CaptureFrame(*engine, data.path(), "arena_marker");
    int frames = 0;
    Fight([&] {
        knocked = knocked || Vector3::Distance(rig->cam->transform()->localPosition(), rest) > 0.05f;
        // The third blow, a few frames after its tap.
        if (++frames == 2 * 16 + 4) test::CaptureFrame(*engine, data.path(), "arena_strike");
        if (!split && LiveEnemies() > atStart) {
            split = true;
            test::CaptureFrame(*engine, data.path(), "arena_split");
        }
        if (firstDeath < 0.0f && KelPlayerData::collectedCoins() > 0) firstDeath = Time::time();
        if (!melt && firstDeath >= 0.0f && Time::time() > firstDeath + 5.3f) {
            melt = true;
            test::CaptureFrame(*engine, data.path(), "arena_melt");
        }
    });
    EXPECT_TRUE(split) << "the first blow splits a cute enemy";
    EXPECT_TRUE(knocked) << "the camera felt the blows";
    ASSERT_EQ(GameFlow::current()->state, GameState::levelCompleted) << LiveEnemies() << " enemies left";
    EXPECT_EQ(LiveEnemies(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("arena_level", 0), 2) << "the arena counts its own levels";
    EXPECT_EQ(PlayerPrefs::GetInt("level", 1), towerLevel) << "and leaves the tower game's alone";
    engine->RunFrames(60);
    test::CaptureFrame(*engine, data.path(), "arena_win");
    ASSERT_GE(firstDeath, 0.0f);
    // The fallen halves melt flat five seconds after they died.
    while (!melt && Time::time() < firstDeath + 5.3f) engine->Frame();
    if (!melt) test::CaptureFrame(*engine, data.path(), "arena_melt");

    // A tap on the card goes on to the next arena level, at once in play.
    Tap(Middle());
    engine->RunFrames(5);
    EXPECT_TRUE(GameFlow::current()->isPlaying());
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(Manager()->levelName, "Level2");
    EXPECT_EQ(LiveEnemies(), 3);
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

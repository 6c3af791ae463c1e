#include <cmath>

#include "game/arena/EnemyScript.h"
#include "game/arena/KelPlayer.h"
#include "game/core/GameFlow.h"
#include "game/core/KelPlayerData.h"
#include "game/flow/KelLevelSOManager.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "support/GameFixture.h"
#include "support/Pictures.h"

namespace tb::game {
namespace {

// The arena scene as a player has it: a tap on the main menu starts the first arena
// level, and taps make the fighter strike whatever comes within reach.
class ArenaPlay : public test::GameFixture {
protected:
    void Tap(Vector2 p) {
        engine->scriptedInput().PointerAt(Time::frameCount() + 1, PointerPhase::Down, p);
        engine->Frame();
        engine->scriptedInput().PointerAt(Time::frameCount() + 1, PointerPhase::Up, p);
        engine->Frame();
    }
    Vector2 Middle() const { return {Screen::width() / 2.0f, Screen::height() * 0.45f}; }

    // An enemy in reach that has not struck yet.
    bool AnyWindingUp() const {
        auto* manager = dynamic_cast<KelLevelSOManager*>(KelLevelManager::instance.peek());
        if (!manager) return false;
        for (const auto& listed : manager->enemies)
            if (auto* e = dynamic_cast<EnemyScript*>(listed.get()); e && e->willAttack) return true;
        return false;
    }

    int LiveEnemies() const {
        auto* manager = dynamic_cast<KelLevelSOManager*>(KelLevelManager::instance.peek());
        return manager ? static_cast<int>(manager->enemies.size()) : -1;
    }
};

TEST_F(ArenaPlay, TappingAwayWinsTheFirstArenaLevel) {
    ASSERT_TRUE(engine->LoadSceneFile("Scenes/Arena")) << (log.lines().empty() ? "" : log.lines().back().text);
    engine->Frame();
    ASSERT_TRUE(GameFlow::present());
    engine->RunFrames(90);  // the menu settles
    Tap(Middle());  // the main menu's "tap to play"
    engine->RunFrames(5);
    ASSERT_TRUE(GameFlow::current()->isPlaying()) << static_cast<int>(GameFlow::current()->state) << " " << log.lines().size() << " " << (log.lines().empty() ? "" : log.lines().back().text);
    ASSERT_NE(KelPlayer::instance.peek(), nullptr);
    const int atStart = LiveEnemies();
    ASSERT_GT(atStart, 0);

    bool split = false, melt = false;
    float firstDeath = -1.0f;
    test::CaptureFrame(*engine, data.path(), "arena_start");
    // Left alone, the first enemy to arrive winds up under its marker.
    for (int i = 0; i < 600 && !AnyWindingUp(); ++i) engine->Frame();
    EXPECT_TRUE(AnyWindingUp()) << "no enemy came to strike";
    engine->RunFrames(10);
    test::CaptureFrame(*engine, data.path(), "arena_marker");
    for (int i = 0; i < 400 && GameFlow::current()->state == GameState::game; ++i) {
        Tap(Middle());
        engine->RunFrames(4);
        if (i == 2) test::CaptureFrame(*engine, data.path(), "arena_strike");
        engine->RunFrames(12);
        if (!split && LiveEnemies() > atStart) {
            split = true;
            test::CaptureFrame(*engine, data.path(), "arena_split");
        }
        if (firstDeath < 0.0f && KelPlayerData::collectedCoins() > 0) firstDeath = Time::time();
        if (!melt && firstDeath >= 0.0f && Time::time() > firstDeath + 5.3f) {
            melt = true;
            test::CaptureFrame(*engine, data.path(), "arena_melt");
        }
    }
    EXPECT_TRUE(split) << "the first blow splits a cute enemy";
    EXPECT_EQ(GameFlow::current()->state, GameState::levelCompleted) << LiveEnemies() << " enemies left";
    EXPECT_EQ(LiveEnemies(), 0);
    engine->RunFrames(60);
    test::CaptureFrame(*engine, data.path(), "arena_win");
    ASSERT_GE(firstDeath, 0.0f);
    // The fallen halves melt flat five seconds after they died.
    while (!melt && Time::time() < firstDeath + 5.3f) engine->Frame();
    if (!melt) test::CaptureFrame(*engine, data.path(), "arena_melt");
}

}  // namespace
}  // namespace tb::game

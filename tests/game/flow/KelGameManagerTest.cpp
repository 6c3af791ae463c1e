/*
 * Drives the whole game through its states with joystick touches, screen buttons and direct calls
 * to the game manager. After each move the tests compare the manager's state, the screens shown,
 * the player data and the notifications sent to the publisher SDK. Record adds the order in which
 * the static setup, start and reset events are raised. It is called just before the step under
 * test, so that earlier events stay out of the list.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/PublisherSdk.h"
#include "support/GameFixture.h"
#include "game/input/KelJoystick.h"
#include "game/ui/GameOverScreen.h"
#include "game/ui/GameScreen.h"
#include "game/ui/LevelCompletedScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/SettingsScreen.h"

namespace tb::game {
namespace {

using Event_ = PublisherSdk::LevelEvent;

class StateMachine : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
    }
    // A touch on the joystick area, as the joystick reports it.
    void Touch() { KelJoystick::PointerDownEvent.Invoke(); }

    // Names of the level events in the order they were raised since Record.
    std::vector<std::string> flow;
    // The handlers capture this and the events are static, so each Record needs a
    // TearDownRecording before the fixture goes away.
    void Record() {
        KelGameManager::SetupLevelEvent.Subscribe(this, 1, [this] { flow.push_back("setup"); });
        KelGameManager::StartLevelEvent.Subscribe(this, 2, [this] { flow.push_back("start"); });
        KelGameManager::ResetLevelEvent.Subscribe(this, 3, [this] { flow.push_back("reset"); });
    }
    // Also empties the list, so a test can record again in a loop without double handlers or old
    // entries.
    void TearDownRecording() {
        KelGameManager::SetupLevelEvent.UnsubscribeAll(this);
        KelGameManager::StartLevelEvent.UnsubscribeAll(this);
        KelGameManager::ResetLevelEvent.UnsubscribeAll(this);
        flow.clear();
    }
    void TearDown() override {
        TearDownRecording();
        GameFixture::TearDown();
    }
};

TEST_F(StateMachine, StartsOnTheMainMenuWithMainAndGameScreensShown) {
    EXPECT_EQ(gm().state, GameState::mainMenu);
    EXPECT_TRUE(MainScreen::view->active);
    EXPECT_TRUE(GameScreen::view->active);
    EXPECT_FALSE(GameOverScreen::view->active);
    EXPECT_FALSE(SettingsScreen::view->active);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_FALSE(Input::multiTouchEnabled());
}

TEST_F(StateMachine, TheFirstTouchOnTheMainMenuStartsTheLevel) {
    Record();
    // Starts from a value other than zero, so the zero below shows that starting the level clears
    // the collected coins.
    KelPlayerData::setCollectedCoins(9);
    Touch();
    EXPECT_EQ(gm().state, GameState::game);
    EXPECT_TRUE(gm().isPlaying());
    EXPECT_FALSE(MainScreen::view->active);
    EXPECT_TRUE(GameScreen::view->active);
    EXPECT_EQ(KelPlayerData::collectedCoins(), 0);
    EXPECT_FLOAT_EQ(KelPlayerData::lives(), 3.0f);
    // The touch raises only the start event, with no setup or reset of the level.
    EXPECT_EQ(flow, (std::vector<std::string>{"start"}));
    ASSERT_EQ(PublisherSdk::Api().notifications().size(), 1u);
    EXPECT_EQ(PublisherSdk::Api().notifications()[0].event, Event_::Started);
    EXPECT_EQ(PublisherSdk::Api().notifications()[0].level, 1);
}

TEST_F(StateMachine, ATouchOutsideTheMainMenuStartsNothing) {
    struct Case {
        const char* name;
        void (*enter)(KelGameManager&);
    };
    // Each entry brings the game from the main menu into one state in which a touch must be
    // ignored.
    const Case cases[] = {
        {"game", [](KelGameManager& m) { m.StartLevel(); }},
        {"gameover", [](KelGameManager& m) { m.GameOver(); }},
        {"levelCompleted", [](KelGameManager& m) { m.LevelCompleted(); }},
        {"settings", [](KelGameManager&) { GameScreen::view->SettingsButtonTapped(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Returns to the main menu from whatever state the last case left, so that each case
        // enters from the same place.
        gm().HomeButtonTapped();
        c.enter(gm());
        // State and count are taken after entering, because entering may itself send a
        // notification, as StartLevel does. Record follows for the same reason.
        GameState before = gm().state;
        size_t sent = PublisherSdk::Api().notifications().size();
        Record();
        Touch();
        EXPECT_EQ(gm().state, before);
        EXPECT_EQ(PublisherSdk::Api().notifications().size(), sent);
        EXPECT_TRUE(flow.empty());
        TearDownRecording();
    }
}

TEST_F(StateMachine, CompletingALevelRaisesTheStoredLevelAndBanksTheCoins) {
    KelPlayerData::setLevel(4);
    KelPlayerData::setCoins(100);
    Touch();
    KelPlayerData::setCollectedCoins(7);
    gm().LevelCompleted();
    EXPECT_EQ(gm().state, GameState::levelCompleted);
    EXPECT_TRUE(LevelCompletedScreen::view->active);
    EXPECT_TRUE(GameScreen::view->active) << "stays shown beneath";
    // Level 4 becomes 5 and the 7 collected coins join the 100 banked ones, making 107. The store
    // is read as well, to show that the values were written and not just held in memory.
    EXPECT_EQ(KelPlayerData::level(), 5);
    EXPECT_EQ(KelPlayerData::coins(), 107);
    EXPECT_EQ(engine->store().GetInt("level"), 5);
    EXPECT_EQ(engine->store().GetInt("coins"), 107);
    // This reference follows the live list, so sent.back() further down sees the notification sent
    // after continuing.
    const auto& sent = PublisherSdk::Api().notifications();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].event, Event_::Completed);
    // The stored level is already 5 at this point, but the notification must carry the level that
    // was played.
    EXPECT_EQ(sent[1].level, 4) << "the level just finished";

    Record();
    LevelCompletedScreen::view->ContinueAfterLevelCompletedTapped();
    // The order matters: the level is rebuilt first and then started, with no touch in between.
    EXPECT_EQ(flow, (std::vector<std::string>{"reset", "start"}));
    EXPECT_EQ(gm().state, GameState::game);
    EXPECT_FALSE(LevelCompletedScreen::view->active);
    EXPECT_EQ(sent.back().level, 5);
}

TEST_F(StateMachine, DyingKeepsTheLevelAndDiscardsTheCollectedCoins) {
    KelPlayerData::setLevel(4);
    Touch();
    KelPlayerData::setCollectedCoins(5);
    gm().GameOver();
    EXPECT_EQ(gm().state, GameState::gameover);
    EXPECT_TRUE(GameOverScreen::view->active);
    EXPECT_EQ(KelPlayerData::level(), 4);
    // The bank was empty and stays so, as the 5 collected coins are not added to it.
    EXPECT_EQ(KelPlayerData::coins(), 0);
    EXPECT_EQ(PublisherSdk::Api().notifications().back().event, Event_::Failed);
    EXPECT_EQ(PublisherSdk::Api().notifications().back().level, 4);

    GameOverScreen::view->RestartAfterLevelFailedTapped();
    // Restarting goes straight back into play without passing through the main menu.
    EXPECT_EQ(gm().state, GameState::game);
    EXPECT_FALSE(GameOverScreen::view->active);
    EXPECT_EQ(KelPlayerData::collectedCoins(), 0);
}

TEST_F(StateMachine, HomeRebuildsTheLevelAndReturnsToTheMenu) {
    Touch();
    Record();
    gm().HomeButtonTapped();
    // Going home raises a reset but no start, so the rebuilt level waits for the next touch.
    EXPECT_EQ(flow, (std::vector<std::string>{"reset"}));
    EXPECT_EQ(gm().state, GameState::mainMenu);
    EXPECT_TRUE(MainScreen::view->active);
    Touch();
    EXPECT_EQ(gm().state, GameState::game) << "the next touch starts the same level again";
    EXPECT_EQ(PublisherSdk::Api().notifications().back().level, 1);
}

TEST_F(StateMachine, SettingsReturnToTheStateAndViewTheyWereOpenedFrom) {
    Touch();
    GameScreen::view->SettingsButtonTapped();
    EXPECT_EQ(gm().state, GameState::settings);
    EXPECT_FALSE(GameScreen::view->active);
    EXPECT_TRUE(SettingsScreen::view->active);
    SettingsScreen::view->CloseSettingsButtonTapped();
    EXPECT_EQ(gm().state, GameState::game);
    EXPECT_TRUE(GameScreen::view->active);
    EXPECT_FALSE(SettingsScreen::view->active);

    // The second round trip opens the settings from the main menu, so closing them cannot simply
    // always lead to the game.
    gm().HomeButtonTapped();
    MainScreen::view->SettingsButtonTapped();
    SettingsScreen::view->CloseSettingsButtonTapped();
    EXPECT_EQ(gm().state, GameState::mainMenu);
    EXPECT_TRUE(MainScreen::view->active);
}

TEST_F(StateMachine, ProgressSurvivesARelaunch) {
    KelPlayerData::setLevel(4);
    Touch();
    KelPlayerData::setCollectedCoins(12);
    gm().LevelCompleted();
    Relaunch();
    EXPECT_EQ(KelPlayerData::level(), 5);
    // The store began empty, so the 12 coins of this one level are both the balance and the
    // lifetime total.
    EXPECT_EQ(KelPlayerData::coins(), 12);
    EXPECT_EQ(KelPlayerData::totalCoinsEverCollected(), 12);
    // Progress is kept but the state is not: the game was on the level completed screen and comes
    // back on the main menu.
    EXPECT_EQ(gm().state, GameState::mainMenu);
}

}  // namespace
}  // namespace tb::game

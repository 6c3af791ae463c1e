#pragma once
#include "game/flow/KelGameManager.h"
#include "game/core/KelPlayerData.h"
#include "platform/core/ProcessState.h"
#include "platform/app/StandardModules.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace tb::test {

// (Header only: the support library links the engine, not the game.)
// The real game scene on a headless engine, with the store in a fresh folder.
class GameFixture : public EngineFixture {
protected:
    // The engine with the modules the game runs with (the scene routes sounds to the mixer).
    void StartEngine() override {
        EngineFixture::StartEngine();
        StandardModules::Install(*engine);
    }

    static void ResetProcessState() { ProcessState::ResetAll(); }

    // Loads the game scene and runs its first frame (every Start, the first level build).
    void StartGame() {
        ASSERT_TRUE(engine->LoadSceneNow(1)) << log.lines().back().text;
        engine->Frame();
        ASSERT_NE(game::KelGameManager::instance, nullptr);
    }

    // Quits and relaunches, keeping the data folder, as closing and reopening the app would.
    void Relaunch() {
        StartEngine();
        ResetProcessState();
        StartGame();
    }

    game::KelGameManager& gm() { return *game::KelGameManager::instance; }
};

}  // namespace tb::test

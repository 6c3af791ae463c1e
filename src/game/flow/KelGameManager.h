#pragma once
#include <string>

#include "game/core/GameFlow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/ServiceHandle.h"

namespace tb::game {

class NewPlayer;

// Owns the game's top-level state. Every transition goes through one of its operations;
// the level's contents report in through GameOver (the bird died) and LevelCompleted
// (the goal was reached). One per game scene; the last one created is `instance`.
class KelGameManager : public GameFlow {
public:
    static inline ServiceHandle<KelGameManager> instance{"KelGameManager (the state machine)", "the game's flow does not run"};

    // Set in the scene; read by the overlay indicators for the bird's position.
    Ref<NewPlayer> player;
    // Where this scene's way to play keeps its level number (KelPlayerData::levelKey).
    std::string levelKey = "level";

    void SetupLevel();
    void StartLevel();
    void ResetLevel();
    void LevelCompleted() override;
    void GameOver() override;
    void MainMenuStartButtonTapped() override;
    void ContinueAfterLevelCompletedTapped() override;
    void RestartAfterLevelFailedTapped() override;
    void RestartLevel();
    void HomeButtonTapped() override;
    void OpenSettings() override;
    void CloseSettings(GameState back) override;
    void OpenMode(int sceneIndex) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<KelGameManager>& t);

private:
    void JoystickDown();
    bool subscribedToJoystick_ = false;
};

}  // namespace tb::game

#pragma once
#include "game/core/GameState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

class NewPlayer;

// Owns the game's top-level state. Every transition goes through one of its operations;
// the level's contents report in through GameOver (the bird died) and LevelCompleted
// (the goal was reached). One per game scene; the last one created is `instance`.
class KelGameManager : public Component {
public:
    static inline KelGameManager* instance = nullptr;

    GameState state = GameState::mainMenu;
    // Set in the scene; read by the overlay indicators for the bird's position.
    Ref<NewPlayer> player;

    static inline GameEvent SetupLevelEvent;
    static inline GameEvent StartLevelEvent;
    static inline GameEvent ResetLevelEvent;

    bool isPlaying() const { return state == GameState::game; }

    void SetupLevel();
    void StartLevel();
    void ResetLevel();
    void LevelCompleted();
    void GameOver();
    void MainMenuStartButtonTapped();
    void ContinueAfterLevelCompletedTapped();
    void RestartAfterLevelFailedTapped();
    void RestartLevel();
    void HomeButtonTapped();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<KelGameManager>& t);

private:
    void JoystickDown();
    bool subscribedToJoystick_ = false;
};

}  // namespace tb::game

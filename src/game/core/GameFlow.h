#pragma once
#include "game/core/GameState.h"
#include "platform/core/GameObject.h"
#include "platform/core/ServiceHandle.h"

namespace tb::game {

// The state machine as the floors below it see it. The level's contents report the end of
// a level (GameOver, LevelCompleted), screens ask for transitions through the other
// operations, and the flow floor implements them all (KelGameManager). Nothing below the
// flow writes `state`: every change goes through an operation here.
class GameFlow : public Component {
public:
    // The game-wide flow events, raised by the state machine.
    static inline GameEvent SetupLevelEvent;
    static inline GameEvent StartLevelEvent;
    static inline GameEvent ResetLevelEvent;

    GameState state = GameState::mainMenu;
    bool isPlaying() const { return state == GameState::game; }

    virtual void LevelCompleted() = 0;
    virtual void GameOver() = 0;
    virtual void MainMenuStartButtonTapped() = 0;
    virtual void ContinueAfterLevelCompletedTapped() = 0;
    virtual void RestartAfterLevelFailedTapped() = 0;
    virtual void HomeButtonTapped() = 0;
    // Opens the settings over the screens of play; `CloseSettings` returns to `back`.
    virtual void OpenSettings() = 0;
    virtual void CloseSettings(GameState back) = 0;
    // Leaves this way to play for another: the scene with that build index (the tower
    // game, the earlier climber, the arena) takes this one's place at the frame's end.
    virtual void OpenMode(int sceneIndex) = 0;

    // The state machine of the scene in play, or null (logged once) where the scene has
    // none; `present()` asks quietly.
    static GameFlow* current() { return current_.get(); }
    static bool present() { return current_.present(); }

protected:
    void Publish() { current_ = this; }
    void Withdraw() {
        if (current_ == this) current_ = nullptr;
    }

private:
    static inline ServiceHandle<GameFlow> current_{"state machine (KelGameManager)", "the level's end is not reported"};
};

}  // namespace tb::game

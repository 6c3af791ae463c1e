/*
 * Brings up the game-over view with its tap label held back for a second, and passes the restart
 * tap on to GameFlow if there is one.
 */
#include "game/ui/GameOverScreen.h"

#include "game/core/GameFlow.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void GameOverScreen::Reflect(TypeBuilder<GameOverScreen>& t) {
    t.Base<ViewScript>()
        .Field("tapLabel", &GameOverScreen::tapLabel)
        .Method("ShowLabel", &GameOverScreen::ShowLabel)
        .Method("RestartAfterLevelFailedTapped", &GameOverScreen::RestartAfterLevelFailedTapped);
}

void GameOverScreen::Show() {
    if (tapLabel) tapLabel->SetActive(false);
    ViewScript::Show();
    // Without this, a second Show 0.6 seconds after the first would get its label after only 0.4
    // seconds.
    CancelInvoke("ShowLabel");
    Invoke("ShowLabel", 1.0f);
}

void GameOverScreen::ShowLabel() {
    if (tapLabel) tapLabel->SetActive(true);
}

void GameOverScreen::RestartAfterLevelFailedTapped() {
    if (GameFlow* flow = GameFlow::current()) flow->RestartAfterLevelFailedTapped();
}

TB_REGISTER_COMPONENT(GameOverScreen);

}  // namespace tb::game

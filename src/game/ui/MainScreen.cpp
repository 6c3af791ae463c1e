/*
 * Runs the title view, which shows itself at Start and reveals its tap hint a second after each
 * Show. Taps either go on to the current GameFlow or swap this view for the leaderboard.
 */
#include "game/ui/MainScreen.h"

#include "game/core/GameFlow.h"
#include "game/leaderboard/LeaderBoardExampleScreen.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void MainScreen::Reflect(TypeBuilder<MainScreen>& t) {
    t.Base<ViewScript>()
        .Field("tapLabel", &MainScreen::tapLabel)
        .Method("ShowLabel", &MainScreen::ShowLabel)
        .Method("MainMenuStartButtonTapped", &MainScreen::MainMenuStartButtonTapped)
        .Method("LeaderboardButtonTapped", &MainScreen::LeaderboardButtonTapped);
}

void MainScreen::Start() { Show(); }

void MainScreen::Show() {
    if (tapLabel) tapLabel->SetActive(false);
    ViewScript::Show();
    Invoke("ShowLabel", 1.0f);
}

void MainScreen::ShowLabel() {
    if (tapLabel) tapLabel->SetActive(true);
}

void MainScreen::MainMenuStartButtonTapped() {
    if (GameFlow* flow = GameFlow::current()) flow->MainMenuStartButtonTapped();
}

void MainScreen::LeaderboardButtonTapped() {
    // Checked before Hide, so that without a leaderboard the menu stays up instead of leaving the
    // player with no view.
    if (!LeaderBoardExampleScreen::instance) return;
    Hide();
    LeaderBoardExampleScreen::instance->Show();
}

TB_REGISTER_COMPONENT(MainScreen);

}  // namespace tb::game

/*
 * Ties a leaderboard view to a screen's life: showing builds the rows and starts the count, hiding
 * cuts the count short, and closing goes back to the main screen.
 */
#include "game/leaderboard/LeaderBoardExampleScreen.h"

#include "game/core/KelPlayerData.h"
#include "game/leaderboard/LeaderboardDB.h"
#include "game/ui/MainScreen.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void LeaderBoardExampleScreen::Reflect(TypeBuilder<LeaderBoardExampleScreen>& t) {
    t.Base<ViewScript>()
        .Field("leaderBoard", &LeaderBoardExampleScreen::leaderBoard)
        .Method("CloseButtonTapped", &LeaderBoardExampleScreen::CloseButtonTapped);
}

void LeaderBoardExampleScreen::Awake() {
    instance = this;
    ViewScript::Awake();
}

void LeaderBoardExampleScreen::Start() { LeaderboardDB db; }

void LeaderBoardExampleScreen::Show() {
    ViewScript::Show();
    if (!leaderBoard) return;
    const int32_t score = KelPlayerData::score;
    // Must come before Count, whose coroutine works from the scores and steps set here. A score of
    // 40 climbs to 140.
    leaderBoard->Show(score, score + 100);
    leaderBoard->Count([] {});
}

void LeaderBoardExampleScreen::Hide() {
    ViewScript::Hide();
    // Stop leaves the rows in place; the next Show clears them before building new ones.
    if (leaderBoard) leaderBoard->Stop();
}

void LeaderBoardExampleScreen::CloseButtonTapped() {
    Hide();
    if (MainScreen::view) MainScreen::view->Show();
}

void LeaderBoardExampleScreen::OnDestroy() {
    // Clears the slot only while it still points here, so a later screen keeps it.
    if (instance == static_cast<const LeaderBoardExampleScreen*>(this)) instance = nullptr;
    ViewScript::OnDestroy();
}

TB_REGISTER_COMPONENT(LeaderBoardExampleScreen);

}  // namespace tb::game

/*
 * Holds back the tap hint: Show hides it, shows the view, then has ShowLabel switch it on a second
 * later. Invoke gets the method as a string matching the name in Reflect, so both change together.
 * A tap does nothing without a current GameFlow.
 */
#include "game/ui/LevelCompletedScreen.h"

#include "game/core/GameFlow.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void LevelCompletedScreen::Reflect(TypeBuilder<LevelCompletedScreen>& t) {
    t.Base<ViewScript>()
        .Field("tapLabel", &LevelCompletedScreen::tapLabel)
        .Method("ShowLabel", &LevelCompletedScreen::ShowLabel)
        .Method("ContinueAfterLevelCompletedTapped", &LevelCompletedScreen::ContinueAfterLevelCompletedTapped);
}

void LevelCompletedScreen::Show() {
    if (tapLabel) tapLabel->SetActive(false);
    ViewScript::Show();
    Invoke("ShowLabel", 1.0f);
}

void LevelCompletedScreen::ShowLabel() {
    if (tapLabel) tapLabel->SetActive(true);
}

void LevelCompletedScreen::ContinueAfterLevelCompletedTapped() {
    if (GameFlow* flow = GameFlow::current()) flow->ContinueAfterLevelCompletedTapped();
}

TB_REGISTER_COMPONENT(LevelCompletedScreen);

}  // namespace tb::game

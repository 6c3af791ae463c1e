#include "game/ui/GameScreen.h"

#include <string>

#include "game/core/GameFlow.h"
#include "game/core/KelPlayerData.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void GameScreen::Reflect(TypeBuilder<GameScreen>& t) {
    t.Base<ViewScript>()
        .Field("overlay", &GameScreen::overlay)
        .Field("canvas", &GameScreen::canvas)
        .Field("levelLabel", &GameScreen::levelLabel)
        .Field("tapLabel", &GameScreen::tapLabel)
        .Field("coinsLabel", &GameScreen::coinsLabel)
        .Field("homeButton", &GameScreen::homeButton)
        .Method("HideLabel", &GameScreen::HideLabel)
        .Method("HomeButtonTapped", &GameScreen::HomeButtonTapped);
}

void GameScreen::Start() { Show(); }

void GameScreen::Show() {
    if (homeButton) homeButton->SetActive(GameFlow::present() && GameFlow::current()->state == GameState::game);
    if (levelLabel) {
        levelLabel->text = "Level " + std::to_string(KelPlayerData::level());
        levelLabel->gameObject()->SetActive(true);
    }
    CancelInvoke("HideLabel");
    Invoke("HideLabel", kLevelLabelSeconds);
    ViewScript::Show();
}

void GameScreen::HideLabel() {
    if (levelLabel) levelLabel->gameObject()->SetActive(false);
}

void GameScreen::HomeButtonTapped() {
    if (GameFlow* flow = GameFlow::current()) flow->HomeButtonTapped();
}

void GameScreen::Hide() {
    // Overlay indicators belong to the moment they were made for.
    if (overlay)
        for (int i = 0; i < overlay->childCount(); ++i) Object::Destroy(overlay->GetChild(i)->gameObject());
    ViewScript::Hide();
}

TB_REGISTER_COMPONENT(GameScreen);

}  // namespace tb::game

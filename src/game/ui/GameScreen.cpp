#include "game/ui/GameScreen.h"

#include "game/core/KelGameManager.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void GameScreen::Reflect(TypeBuilder<GameScreen>& t) {
    t.Base<ViewScript>().Field("overlay", &GameScreen::overlay).Field("homeButton", &GameScreen::homeButton);
}

void GameScreen::Start() { Show(); }

void GameScreen::Show() {
    if (homeButton) homeButton->SetActive(KelGameManager::instance && KelGameManager::instance->state == GameState::game);
    ViewScript::Show();
}

void GameScreen::Hide() {
    // Overlay indicators belong to the moment they were made for.
    if (overlay)
        for (int i = 0; i < overlay->childCount(); ++i) Object::Destroy(overlay->GetChild(i)->gameObject());
    ViewScript::Hide();
}

TB_REGISTER_COMPONENT(GameScreen);

}  // namespace tb::game

#include "game/ui/ViewScript.h"

#include "game/core/KelGameManager.h"
#include "game/ui/GameScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/SettingsScreen.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void ViewScript::Reflect(TypeBuilder<ViewScript>& t) {
    t.Field("container", &ViewScript::container)
        .Method("Show", &ViewScript::Show)
        .Method("Hide", &ViewScript::Hide)
        .Method("SettingsButtonTapped", &ViewScript::SettingsButtonTapped)
        .Method("CloseSettingsButtonTapped", &ViewScript::CloseSettingsButtonTapped);
}

void ViewScript::Awake() { Hide(); }

void ViewScript::Show() {
    if (container) container->SetActive(true);
    active = true;
}

void ViewScript::Hide() {
    if (container) container->SetActive(false);
    active = false;
}

void ViewScript::SettingsButtonTapped() {
    lastState_ = KelGameManager::instance->state;
    lastView = this;
    KelGameManager::instance->state = GameState::settings;
    if (MainScreen::view) MainScreen::view->Hide();
    if (GameScreen::view) GameScreen::view->Hide();
    if (SettingsScreen::view) SettingsScreen::view->Show();
}

void ViewScript::CloseSettingsButtonTapped() {
    if (!lastView) return;  // settings were never opened through a view
    KelGameManager::instance->state = lastView->lastState_;
    if (SettingsScreen::view) SettingsScreen::view->Hide();
    lastView->Show();
}

void ViewScript::OnDestroy() {
    if (lastView == this) lastView = nullptr;
}

}  // namespace tb::game

#include "game/ui/HideUI.h"

#include "game/ui/AdminSettingsScreen.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Input.h"

namespace tb::game {

void HideUI::Start() {
    canvasGroup = GetComponent<CanvasGroup>();
    // The administrator's rows load first, whichever of the two starts first.
    if (AdminSettingsScreen::view.present()) AdminSettingsScreen::view->LoadRows();
    if (canvasGroup) canvasGroup->alpha = AdminSettingsScreen::UI_is_turned_off() ? 0.0f : 1.0f;
}

void HideUI::Update() {
    if (!canvasGroup || !Input::GetKeyDown(KeyCode::I)) return;
    // Anything but fully shown counts as hidden, so one press always shows it fully.
    canvasGroup->alpha = canvasGroup->alpha == 1.0f ? 0.0f : 1.0f;
}

TB_REGISTER_COMPONENT(HideUI);

}  // namespace tb::game

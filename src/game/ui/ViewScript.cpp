#include "game/ui/ViewScript.h"

#include "game/core/GameFlow.h"
#include "game/core/KelLerp.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace tb::game {

void ViewScript::Reflect(TypeBuilder<ViewScript>& t) {
    t.Field("container", &ViewScript::container)
        .Field("layout", &ViewScript::layout)
        .Field("fade", &ViewScript::fade)
        .Method("Show", &ViewScript::Show)
        .Method("Hide", &ViewScript::Hide)
        .Method("SettingsButtonTapped", &ViewScript::SettingsButtonTapped)
        .Method("CloseSettingsButtonTapped", &ViewScript::CloseSettingsButtonTapped);
}

void ViewScript::Awake() {
    if (fade) fadeAlpha_ = fade->color.a;
    Hide();
}

void ViewScript::Show() {
    if (container) container->SetActive(true);
    if (layout) layout->setEnabled(true);
    // Each Show fades anew; one still running from an earlier Show goes on beside it.
    if (fade) StartCoroutine(FadeCR(), "FadeCR");
    active = true;
}

void ViewScript::Hide() {
    if (container) container->SetActive(false);
    if (layout) layout->setEnabled(false);
    active = false;
}

Routine ViewScript::FadeCR() {
    float elapsed = 0.0f;
    SetFadeAlpha(0.0f);
    while (elapsed < kFadeDuration) {
        SetFadeAlpha(KelLerp::EaseInOut(0.0f, fadeAlpha_, elapsed, kFadeDuration));
        co_await EndOfFrame{};
        // Unscaled, so the fade runs at real speed while the game is slowed or paused.
        elapsed = Mathf::Min(elapsed + Time::unscaledDeltaTime(), kFadeDuration);
    }
    SetFadeAlpha(fadeAlpha_);
    // A view hidden while it faded stays hidden: the end of the fade must not report
    // it shown.
    active = !container || container->activeSelf();
}

void ViewScript::SetFadeAlpha(float a) {
    if (!fade) return;
    Color c = fade->color;
    c.a = a;
    fade->color = c;
}

void ViewScript::SettingsButtonTapped() {
    GameFlow* flow = GameFlow::current();
    if (!flow) return;
    lastState_ = flow->state;
    lastView = this;
    flow->OpenSettings();
}

void ViewScript::CloseSettingsButtonTapped() {
    if (!lastView) return;  // settings were never opened through a view
    if (GameFlow* flow = GameFlow::current()) flow->CloseSettings(lastView->lastState_);
    lastView->Show();
}

void ViewScript::OnDestroy() {
    if (lastView == this) lastView = nullptr;
}

}  // namespace tb::game

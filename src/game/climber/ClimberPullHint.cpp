#include "game/climber/ClimberPullHint.h"

#include <utility>

#include "game/climber/Player.h"
#include "game/core/GameFlow.h"
#include "game/core/KelPlayerData.h"
#include "game/input/KelJoystick.h"
#include "game/ui/TutorialHandScript.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void ClimberPullHint::Reflect(TypeBuilder<ClimberPullHint>& t) {
    t.Field("pressBelow", &ClimberPullHint::pressBelow).Field("pull", &ClimberPullHint::pull);
}

void ClimberPullHint::OnEnable() {
    GameFlow::StartLevelEvent.Subscribe(this, &ClimberPullHint::OnStartLevel);
    KelJoystick::PointerDragEvent.Subscribe(this, &ClimberPullHint::OnDrag);
}

void ClimberPullHint::OnDisable() {
    GameFlow::StartLevelEvent.Unsubscribe(this, &ClimberPullHint::OnStartLevel);
    KelJoystick::PointerDragEvent.Unsubscribe(this, &ClimberPullHint::OnDrag);
    Stop();
}

// The climber's count moves on only with a climb to the nest: until then the player is new to it.
void ClimberPullHint::OnStartLevel() {
    if (KelPlayerData::level() > 1 || !TutorialHandScript::instance.present() || !Player::instance.present()) return;
    const Vector3 bird = Player::instance->transform()->position();
    const Vector3 press = bird + Vector3{0.0f, -pressBelow, 0.0f};
    TutorialHandScript::instance->ShowTutorial(press, press + Vector3{0.0f, -pull, 0.0f});
    showing_ = true;
}

void ClimberPullHint::OnDrag(Vector2) { Stop(); }

void ClimberPullHint::Stop() {
    if (!std::exchange(showing_, false)) return;
    if (TutorialHandScript::instance.present() && TutorialHandScript::tutorialOn) TutorialHandScript::instance->HideTutorial();
}

void ClimberPullHint::Update() {
    const GameFlow* flow = GameFlow::current();
    if (showing_ && flow && flow->state != GameState::game) Stop();
}

TB_REGISTER_COMPONENT(ClimberPullHint);

}  // namespace tb::game

#include "game/arena/ArenaTapHint.h"

#include <utility>

#include "game/arena/KelPlayer.h"
#include "game/core/GameFlow.h"
#include "game/core/KelPlayerData.h"
#include "game/input/KelJoystick.h"
#include "game/ui/TutorialHandScript.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void ArenaTapHint::Reflect(TypeBuilder<ArenaTapHint>& t) { t.Field("offset", &ArenaTapHint::offset); }

// Subscribed before the game manager: the press that starts play ("tap to play") reaches
// OnPress before the level starts and the hint shows, so it is not the player's first punch.
void ArenaTapHint::OnEnable() {
    GameFlow::StartLevelEvent.Subscribe(this, &ArenaTapHint::OnStartLevel);
    KelJoystick::PointerDownEvent.Subscribe(this, &ArenaTapHint::OnPress);
}

void ArenaTapHint::OnDisable() {
    GameFlow::StartLevelEvent.Unsubscribe(this, &ArenaTapHint::OnStartLevel);
    KelJoystick::PointerDownEvent.Unsubscribe(this, &ArenaTapHint::OnPress);
    Stop();
}

// The arena's count moves on only with a won fight: in its first level the player is new.
void ArenaTapHint::OnStartLevel() {
    if (KelPlayerData::level() > 1 || !TutorialHandScript::instance.present() || !KelPlayer::instance.present()) return;
    const Vector3 at = KelPlayer::instance->transform()->position() + offset;
    // A tap's demonstration: the drag of the hand's routine, from the point to itself.
    TutorialHandScript::instance->ShowTutorial(at, at);
    showing_ = true;
}

void ArenaTapHint::OnPress() { Stop(); }

void ArenaTapHint::Stop() {
    if (!std::exchange(showing_, false)) return;
    if (TutorialHandScript::instance.present() && TutorialHandScript::tutorialOn) TutorialHandScript::instance->HideTutorial();
}

void ArenaTapHint::Update() {
    const GameFlow* flow = GameFlow::current();
    if (showing_ && (!flow || flow->state != GameState::game)) Stop();
}

TB_REGISTER_COMPONENT(ArenaTapHint);

}  // namespace tb::game

#include "game/arena/ArenaTapHint.h"

#include <utility>

#include "game/arena/KelPlayer.h"
#include "game/core/GameFlow.h"
#include "game/core/KelPlayerData.h"
#include "game/ui/TutorialHandScript.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"

namespace tb::game {

void ArenaTapHint::Reflect(TypeBuilder<ArenaTapHint>& t) { t.Field("offset", &ArenaTapHint::offset); }

void ArenaTapHint::OnEnable() { GameFlow::StartLevelEvent.Subscribe(this, &ArenaTapHint::OnStartLevel); }

void ArenaTapHint::OnDisable() {
    GameFlow::StartLevelEvent.Unsubscribe(this, &ArenaTapHint::OnStartLevel);
    Stop();
}

// The arena's count moves on only with a won fight: in its first level the player is new.
void ArenaTapHint::OnStartLevel() {
    if (KelPlayerData::level() > 1 || !TutorialHandScript::instance.present() || !KelPlayer::instance.present()) return;
    const Vector3 at = KelPlayer::instance->transform()->position() + offset;
    // A tap's demonstration: the drag of the hand's routine, from the point to itself.
    TutorialHandScript::instance->ShowTutorial(at, at);
    showing_ = true;
    shownAtFrame_ = Time::frameCount();
}

void ArenaTapHint::Stop() {
    if (!std::exchange(showing_, false)) return;
    if (TutorialHandScript::instance.present() && TutorialHandScript::tutorialOn) TutorialHandScript::instance->HideTutorial();
}

// The press that started play ("tap to play") is not the player's first punch.
void ArenaTapHint::Update() {
    if (!showing_) return;
    const GameFlow* flow = GameFlow::current();
    const bool tapped = Input::GetMouseButtonDown(0) && Time::frameCount() != shownAtFrame_;
    if (tapped || !flow || flow->state != GameState::game) Stop();
}

TB_REGISTER_COMPONENT(ArenaTapHint);

}  // namespace tb::game

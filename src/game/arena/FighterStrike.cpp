#include "game/arena/FighterStrike.h"

#include <algorithm>

#include "game/arena/DamageScript.h"
#include "game/arena/EnemyScript.h"
#include "game/arena/KelPlayer.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameFlow.h"
#include "game/input/KelJoystick.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace tb::game {

void FighterStrike::Reflect(TypeBuilder<FighterStrike>& t) {
    t.Field("power", &FighterStrike::power)
        .Field("reach", &FighterStrike::reach)
        .Field("radius", &FighterStrike::radius)
        .Field("knock", &FighterStrike::knock)
        .Method("DidAttack", &FighterStrike::DidAttack);
}

void FighterStrike::OnEnable() { KelJoystick::PointerDownEvent.Subscribe(this, &FighterStrike::OnPress); }

void FighterStrike::OnDisable() { KelJoystick::PointerDownEvent.Unsubscribe(this, &FighterStrike::OnPress); }

// The fighter subscribes before the game manager, so the press that starts play from the
// menu finds the game not yet playing and throws nothing.
void FighterStrike::OnPress() {
    if (!GameFlow::present() || !GameFlow::current()->isPlaying()) return;
    auto* fighter = GetComponent<KelPlayer>();
    if (fighter && fighter->state != KelPlayer::PlayerState::dead) fighter->Attack();
}

// The nearest live enemy within `reach` and in the half-circle ahead takes the blow; the
// fighter never turns, so the blow must cover the enemies that gather round it.
void FighterStrike::DidAttack() {
    auto* fighter = GetComponent<KelPlayer>();
    if (!fighter) return;
    const Vector3 at = transform()->position();
    const Vector3 forward = transform()->forward();
    EnemyScript* target = nullptr;
    float nearest = reach + radius;
    for (Collider* c : Physics::OverlapSphere(at, reach + radius, fighter->attackMask.value)) {
        auto* enemy = c->gameObject()->GetComponentInParent<EnemyScript>();
        if (!enemy || enemy->state == EnemyScript::EnemyState::dead) continue;
        Vector3 to = enemy->transform()->position() - at;
        to.y = 0.0f;
        if (Vector3::Dot(to, forward) < 0.0f || to.magnitude() >= nearest) continue;
        nearest = to.magnitude();
        target = enemy;
    }
    if (target) Land(target);
}

// The blow, and what shows it: a knock of the camera, a short glow on the enemy and its health bar draining to
// what is left. An enemy that split has left the arena to its copies and shows nothing; one the blow killed
// takes its bar (and any bar of an earlier blow) with it out of sight.
void FighterStrike::Land(EnemyScript* target) {
    target->Hit(target->transform()->position() + Vector3{0.0f, 0.4f, 0.0f}, power);
    if (CameraScript* rig = CameraScript::instance.peek()) rig->Shake({0.0f, -knock, 0.0f});
    if (!target->gameObject()->activeInHierarchy()) return;
    target->Hilight(true);
    target->Hilight(false);
    if (!target->damage) return;
    if (target->state == EnemyScript::EnemyState::dead)
        target->damage->Hide();
    else if (target->maxHealth > 0.0f)
        target->damage->Hit(std::max(target->health, 0.0f) / target->maxHealth);
}

TB_REGISTER_COMPONENT(FighterStrike);

}  // namespace tb::game

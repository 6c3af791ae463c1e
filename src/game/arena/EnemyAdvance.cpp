/*
 * Moves the enemy through its fight in the physics step, using the state kept in EnemyScript. A
 * findStep enemy is put to walking, a walking one gets a velocity towards the fighter, and one
 * within reach goes over to attack and starts the timed strike. Other states return early and
 * leave the velocity alone.
 */
#include "game/arena/EnemyAdvance.h"

#include "game/arena/DamageScript.h"
#include "game/arena/EnemyScript.h"
#include "game/arena/KelPlayer.h"
#include "game/core/GameFlow.h"
#include "game/core/KelMath.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Rigidbody.h"

namespace tb::game {

using State = EnemyScript::EnemyState;

void EnemyAdvance::Reflect(TypeBuilder<EnemyAdvance>& t) {
    t.Field("speed", &EnemyAdvance::speed).Field("reach", &EnemyAdvance::reach).Field("windUp", &EnemyAdvance::windUp);
}

void EnemyAdvance::FixedUpdate() {
    auto* enemy = GetComponent<EnemyScript>();
    KelPlayer* fighter = KelPlayer::instance.peek();
    if (!enemy || !fighter || !GameFlow::present() || !GameFlow::current()->isPlaying()) return;
    if (fighter->state == KelPlayer::PlayerState::dead) return;
    if (enemy->state == State::findStep) enemy->state = State::walking;
    if (enemy->state != State::walking) return;
    Vector3 to = fighter->transform()->position() - transform()->position();
    // Distance is measured along the ground: an offset of (0.6, 2, 0.6) counts as about 0.85,
    // within a reach of 1.
    to.y = 0.0f;
    if (to.magnitude() <= reach) {
        // Leaving walking keeps the next physics step from starting a second Strike_CR.
        enemy->state = State::attack;
        enemy->willAttack = true;
        enemy->lookAngle = KelMath::GetAngleY(to);
        if (enemy->damage) enemy->damage->Attack(true);
        if (enemy->animator) enemy->animator->SetTrigger("WindUp");
        StartCoroutine(Strike_CR(enemy), "Strike_CR");
        return;
    }
    if (Rigidbody* rb = enemy->thisRigidbody.get()) {
        const Vector3 v = to.normalized() * speed;
        // The vertical speed is kept, so walking does not cancel a fall.
        rb->velocity = {v.x, rb->velocity.y, v.z};
    }
}

// A blow during the wind-up cancels the strike: the enemy is no longer attacking.
Routine EnemyAdvance::Strike_CR(EnemyScript* enemy) {
    co_await WaitForSeconds{windUp};
    if (enemy->state != State::attack || !enemy->CanAttack()) co_return;
    enemy->willAttack = false;
    if (enemy->animator) enemy->animator->SetTrigger("Attack");
}

TB_REGISTER_COMPONENT(EnemyAdvance);

}  // namespace tb::game

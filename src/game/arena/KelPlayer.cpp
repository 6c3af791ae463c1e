/*
 * Runs the fighter as a small state machine whose timed changes are coroutines. FixedUpdate turns
 * movement into blend values, while Attack and Hit change the state and fire triggers. Hit_CR
 * takes the state from hit back to idle, then starts Turn_CR, which swaps hands. Each coroutine is
 * stopped by name before it is started again, so two of a kind do not run together.
 */
#include "game/arena/KelPlayer.h"

#include <algorithm>

#include "game/arena/ArenaHaptics.h"
#include "game/arena/EnemyScript.h"
#include "game/core/GameFlow.h"
#include "game/core/KelGameGlobals.h"
#include "game/core/KelPlayerData.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace tb::game {
namespace {
// The movement of one physics step is tiny; scaled up it reads as the blend's -1..1 range.
constexpr float kMoveToBlend = 300.0f;
constexpr float kHitReaction = 2.0f;
}  // namespace

void KelPlayer::Reflect(TypeBuilder<KelPlayer>& t) {
    t.Field("thisRigidbody", &KelPlayer::thisRigidbody)
        .Field("turn", &KelPlayer::turn)
        .Field("side", &KelPlayer::side)
        .Field("hand", &KelPlayer::hand)
        .Field("animator", &KelPlayer::animator)
        .Field("state", &KelPlayer::state)
        .Field("attackMask", &KelPlayer::attackMask)
        .Field("attackState", &KelPlayer::attackState)
        .Method("Attack", &KelPlayer::Attack)
        .Method("DidAttack", &KelPlayer::DidAttack);
}

void KelPlayer::Awake() { instance = this; }

void KelPlayer::OnDestroy() {
    // A newer fighter may already have taken the handle in its Awake, and must keep it.
    if (instance.peek() == this) instance = nullptr;
}

void KelPlayer::Start() {
    if (!thisRigidbody) thisRigidbody = GetComponent<Rigidbody>();
    lookAngle = 180.0f;
    turnSpeed = KelGameGlobals::turnSpeedFree;
    Face();
    turn = KelGameGlobals::maxTurn * static_cast<float>(side);
    lastPos = transform()->position();
}

void KelPlayer::LevelStart() {
    lookAngle = 180.0f;
    Face();
    // A turn still easing would overwrite the value set below on its next frame.
    StopCoroutine("Turn_CR");
    turn = KelGameGlobals::maxTurn * static_cast<float>(side);
}

void KelPlayer::Face() { transform()->setRotation(Quaternion::Euler(0.0f, lookAngle, 0.0f)); }

void KelPlayer::SetTrigger(const char* name) {
    if (animator) animator->SetTrigger(name);
}

void KelPlayer::FixedUpdate() {
    const Vector3 position = transform()->position();
    const Vector3 d = position - lastPos;
    if (animator) {
        // Projecting the step on the fighter's own axes splits it into forward and sideways parts:
        // 0.002 units straight ahead gives Speed 0.6 and Turn 0.
        animator->SetFloat("Speed", Vector3::Dot(d, transform()->forward()) * kMoveToBlend);
        animator->SetFloat("Turn", Vector3::Dot(d, transform()->right()) * kMoveToBlend);
    }
    lastPos = position;
}

void KelPlayer::Attack() {
    state = PlayerState::attack;
    hand = -hand;
    SetTrigger(hand > 0 ? "AttackR" : "AttackL");
}

void KelPlayer::Hit(Vector3 /*hitPos*/, EnemyScript* enemy) {
    if (state == PlayerState::hit || state == PlayerState::dead) return;
    state = PlayerState::hit;
    attackState = AttackState::idle;
    ArenaHaptics::MediumImpact();
    Debug::Log("Hit!");
    // A null enemy costs no lives but still sets off the reaction.
    KelPlayerData::setLives(KelPlayerData::lives() - (enemy ? enemy->attackPower : 0.0f));
    if (KelPlayerData::lives() <= 0.0f) {
        // Set before Hit_CR starts, which reads the state to choose between the Dead and Hit
        // triggers.
        state = PlayerState::dead;
        if (GameFlow* flow = GameFlow::current()) flow->GameOver();
    }
    StopCoroutine("Turn_CR");
    // An attack thrown during the reaction leaves the hit state and lets a new hit in; the older
    // wait would then end the new reaction early.
    StopCoroutine("Hit_CR");
    StartCoroutine(Hit_CR(), "Hit_CR");
}

void KelPlayer::RestartTurn() {
    StopCoroutine("Turn_CR");
    StartCoroutine(Turn_CR(), "Turn_CR");
}

Routine KelPlayer::Hit_CR() {
    if (state == PlayerState::dead) {
        SetTrigger("Dead");
        co_return;
    }
    if (state == PlayerState::hit) {
        SetTrigger("Hit");
        co_await WaitForSeconds{kHitReaction};
        state = PlayerState::idle;
    }
    RestartTurn();
}

// Eases the side value over `turnTime` to the side of the new hand (with `flipTurn`).
Routine KelPlayer::Turn_CR() {
    const float duration = KelGameGlobals::turnTime;
    const float start = turn;
    hand = -hand;
    if (KelGameGlobals::flipTurn) side = hand;
    const float end = KelGameGlobals::maxTurn * static_cast<float>(side);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed = std::min(elapsed + Time::deltaTime(), duration);
        co_await EndOfFrame{};
        // Cubic ease-out: t rises to 0, so at half time it is -0.5 and 0.875 of the change is
        // done. A zero duration skips the loop, and with it this division.
        const float t = elapsed / duration - 1.0f;
        turn = start + (end - start) * (t * t * t + 1.0f);
    }
    turn = end;
}

TB_REGISTER_COMPONENT(KelPlayer);

}  // namespace tb::game

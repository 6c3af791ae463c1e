#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/ServiceHandle.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
class Animator;
class Rigidbody;
}  // namespace tb

namespace tb::game {

class EnemyScript;

// The arena's fighter: one per level, made by the arena's level manager. Feeds its
// animation controller with its own movement, throws alternating left and right attacks
// and takes the enemies' hits, each costing lives; out of lives, the game is over.
class KelPlayer : public Component {
public:
    enum class PlayerState { init = 0, idle = 1, hit = 2, attack = 3, dead = 4 };
    enum class AttackState { idle = 0, attack = 1, charging = 2, longAttack = 3, locked = 4 };

    static inline ServiceHandle<KelPlayer> instance{"KelPlayer (the arena's fighter)", "the fighter is not reached"};

    Ref<Rigidbody> thisRigidbody;
    float turn = 1.0f;
    int side = 1;
    int hand = 1;
    Ref<Animator> animator;
    PlayerState state = PlayerState::init;
    LayerMask attackMask;
    AttackState attackState = AttackState::idle;
    float lookAngle = 0.0f;
    float turnSpeed = 0.0f;
    Vector3 lastPos;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void LevelStart();
    void Attack();
    void Hit(Vector3 hitPos, EnemyScript* enemy);
    // The animation event of the fighter's own attack; the arena's striker acts on it.
    void DidAttack() {}

    static void Reflect(TypeBuilder<KelPlayer>& t);

private:
    void Face();
    void SetTrigger(const char* name);
    void RestartTurn();
    Routine Hit_CR();
    Routine Turn_CR();
};

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::KelPlayer::PlayerState, "init", "idle", "hit", "attack", "dead");
TB_ENUM_NAMES(tb::game::KelPlayer::AttackState, "idle", "attack", "charging", "longAttack", "locked");

#pragma once
#include <vector>

#include "game/arena/EnemyType.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Frustum.h"

namespace tb {
class Animator;
class Material;
class ParticleSystem;
class Renderer;
class Rigidbody;
}  // namespace tb

namespace tb::game {

class DamageScript;

// One enemy of the arena, placed on its grid cell by the level manager. Turns smoothly
// towards where it walks, strikes with a sphere sweep on its attack's striking frame and
// reacts to blows: a strong one splits into smaller copies, a weak one takes damage, a
// dead one is flung away and bursts or melts. Every copy joins the level's roster and
// every death leaves it.
class EnemyScript : public Component {
public:
    enum class EnemyState { idle = 0, walking = 1, findStep = 2, wait = 3, hit = 4, attack = 5, dead = 6, rushing = 7 };

    EnemyType type = EnemyType::None;
    EnemyState state = EnemyState::idle;
    LayerMask attackMask;
    Ref<Animator> animator;
    Ref<Rigidbody> thisRigidbody;
    Ref<Renderer> thisRenderer;
    Vector3 pos;
    Vector3 lastPos;
    float angle = 0.0f;
    float lookAngle = 0.0f;
    Ref<ParticleSystem> skinParty;
    Ref<DamageScript> damage;
    Frustum _planes;
    Material* meltMaterial = nullptr;
    float health = 1.0f;
    int split = 0;
    float maxHealth = 0.0f;
    float maxSpeed = 0.05f;
    float attackDist = 0.5f;
    float attackRadius = 0.25f;
    float attackPower = 0.5f;
    bool ragDollOn = false;
    bool willAttack = false;
    std::vector<Ref<Rigidbody>> bodies;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void Init(Vector3 position);
    void Init();
    void LevelStart();
    void FindStep();
    bool CanAttack();
    void Hit(Vector3 hitPos, float power);
    void Split(Vector3 hitPos, float power);
    void DidAttack();
    void Hilight(bool hilight);
    void Lolight();
    bool IsVisible();

    static void Reflect(TypeBuilder<EnemyScript>& t);

private:
    Rigidbody* body();
    Vector3 AwayFromFighter() const;
    void Knock(Vector3 hitPos, float power);
    void SplitApart(Vector3 hitPos, float power);
    void SetTrigger(const char* name);
    void ShowMarker(bool on);
    Routine Hit_CR();
    Routine Split_CR();
    Routine Melt_CR();
    Routine FlingDead_CR();
    Routine AttackEnd_CR();
};

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::EnemyScript::EnemyState, "idle", "walking", "findStep", "wait", "hit", "attack", "dead",
              "rushing");

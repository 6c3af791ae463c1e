/*
 * Holds the life of one arena enemy as a state that its methods, its coroutines and EnemyAdvance
 * all read and change. A hit pushes it back, then either costs health or replaces it by copies
 * that enter the roster. The attack clip calls DidAttack, which probes for the fighter and later
 * returns the enemy to walking. Every physics step applies lookAngle to the body and measures the
 * movement since lastPos. Dead is checked at the entry of hits and state changes, so a killed
 * enemy is not hit again.
 */
#include "game/arena/EnemyScript.h"

#include "game/arena/ArenaHaptics.h"
#include "game/arena/DamageScript.h"
#include "game/arena/KelPlayer.h"
#include "game/core/EnemyRoster.h"
#include "game/core/KelGameGlobals.h"
#include "game/core/KelLerp.h"
#include "game/core/KelMath.h"
#include "game/core/KelPlayerData.h"
#include "game/core/KelProgress.h"
#include "game/core/KelRandom.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Prefab.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/GeometryUtility.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace tb::game {
namespace {
constexpr float kMoveToBlend = 300.0f;
constexpr float kReaction = 2.0f;
constexpr int kSkinParticles = 100;
const Color kHilight{0.5f, 0.46078432f, 0.007843138f, 0.5f};
}  // namespace

void EnemyScript::Reflect(TypeBuilder<EnemyScript>& t) {
    // `type` is set by the level manager from the cell: a template's "type" key names the component.
    t.Field("state", &EnemyScript::state)
        .Field("attackMask", &EnemyScript::attackMask)
        .Field("animator", &EnemyScript::animator)
        .Field("thisRigidbody", &EnemyScript::thisRigidbody)
        .Field("thisRenderer", &EnemyScript::thisRenderer)
        .Field("angle", &EnemyScript::angle)
        .Field("skinParty", &EnemyScript::skinParty)
        .Field("damage", &EnemyScript::damage)
        .Field("meltMaterial", &EnemyScript::meltMaterial)
        .Field("health", &EnemyScript::health)
        .Field("split", &EnemyScript::split)
        .Field("maxSpeed", &EnemyScript::maxSpeed)
        .Field("attackDist", &EnemyScript::attackDist)
        .Field("attackRadius", &EnemyScript::attackRadius)
        .Field("attackPower", &EnemyScript::attackPower)
        .Field("bodies", &EnemyScript::bodies)
        .Method("DidAttack", &EnemyScript::DidAttack)
        .Method("Lolight", &EnemyScript::Lolight);
}

// Looked up on first use, so it also works on a fresh copy whose Start has not run yet.
Rigidbody* EnemyScript::body() {
    if (!thisRigidbody) thisRigidbody = GetComponent<Rigidbody>();
    return thisRigidbody.get();
}

void EnemyScript::Start() {
    maxHealth = health;
    if (animator) animator->SetFloat("Offset", KelRandom::Value(1.0f));
    body();
    if (!thisRenderer) thisRenderer = GetComponent<Renderer>();
    // With a capsule the attack distance set in the template is replaced: scale 1 and radius 0.3
    // give 0.9.
    if (auto* capsule = GetComponent<CapsuleCollider>())
        attackDist = transform()->localScale().x * capsule->radius() * 3.0f;
}

void EnemyScript::Init(Vector3 position) {
    pos = position;
    transform()->setPosition(position);
    // An angle of 0 gives a heading of -90, and an angle of -90 gives 0.
    lookAngle = -90.0f - angle;
    transform()->setRotation(Quaternion::Euler(0.0f, lookAngle, 0.0f));
    // Without this the next physics step would take the placement for a movement.
    lastPos = position;
}

void EnemyScript::Init() { Init(transform()->position()); }

void EnemyScript::LevelStart() {
    // An enemy already rushing keeps its state here, whereas FindStep interrupts it too.
    if (state == EnemyState::dead || state == EnemyState::rushing) return;
    willAttack = false;
    state = EnemyState::findStep;
}

void EnemyScript::FindStep() {
    if (state == EnemyState::dead) return;
    willAttack = false;
    state = EnemyState::findStep;
}

void EnemyScript::ShowMarker(bool on) {
    if (damage) damage->Attack(on);
}

// More than a question: a yes also hides the marker. It leaves willAttack set, and the caller
// clears it.
bool EnemyScript::CanAttack() {
    if (state == EnemyState::dead || !willAttack) return false;
    ShowMarker(false);
    return true;
}

void EnemyScript::SetTrigger(const char* name) {
    if (animator) animator->SetTrigger(name);
}

// A hit enemy that has left the screen stops moving away from the fighter, so blows
// never knock it out of the arena for good.
void EnemyScript::Update() {
    // Without a main camera or a renderer IsVisible answers no, so the enemy is then treated as
    // off screen.
    if (state != EnemyState::hit || IsVisible()) return;
    KelPlayer* fighter = KelPlayer::instance.peek();
    Rigidbody* rb = body();
    if (!fighter || !rb) return;
    const Vector3 toFighter = (fighter->transform()->position() - transform()->position()).normalized();
    // A negative product means the velocity points away from the fighter. Movement towards it is
    // kept.
    if (Vector3::Dot(rb->velocity, toFighter) < 0.0f) rb->velocity = Vector3::zero();
}

void EnemyScript::FixedUpdate() {
    const Vector3 position = transform()->position();
    const Vector3 d = position - lastPos;
    if (state == EnemyState::hit) {
        const Vector3 f = transform()->forward();
        angle = KelMath::GetAngle(f.x, f.z);
    }
    if ((state == EnemyState::wait || state == EnemyState::walking) && animator) {
        // The blend values come from the distance covered in one step: 0.01 units straight ahead
        // gives a Speed of 3 and a Turn of 0.
        animator->SetFloat("Speed", Vector3::Dot(d, transform()->forward()) * kMoveToBlend);
        animator->SetFloat("Turn", Vector3::Dot(d, transform()->right()) * kMoveToBlend);
    }
    // Turns a twentieth of the way each step: from 0 towards 90 the heading goes to 4.5, then to
    // 8.775. Tiny movements are ignored because their direction means little.
    if (state == EnemyState::walking && d.magnitude() > 0.001f)
        lookAngle = 0.05f * KelMath::GetAngle(d.x, d.z) + 0.95f * lookAngle;
    // Written in every state, so a rotation set elsewhere does not last. To turn the enemy, change
    // lookAngle.
    transform()->setRotation(Quaternion::Euler(0.0f, lookAngle, 0.0f));
    lastPos = position;
}

Vector3 EnemyScript::AwayFromFighter() const {
    KelPlayer* fighter = KelPlayer::instance.peek();
    if (!fighter) return Vector3::zero();
    const Vector3 d = transform()->position() - fighter->transform()->position();
    // Two characters on the same spot have no direction between them, so the result is zero and
    // there is no push.
    return d.magnitude() < 0.00001f ? Vector3::zero() : d.normalized();
}

void EnemyScript::Knock(Vector3 hitPos, float power) {
    if (Rigidbody* rb = body()) rb->AddForceAtPosition(AwayFromFighter() * power, hitPos, ForceMode::Impulse);
}

void EnemyScript::Hit(Vector3 hitPos, float power) {
    if (state == EnemyState::dead) return;
    ArenaHaptics::MediumImpact();
    if (willAttack) ShowMarker(false);
    Knock(hitPos, power);
    // Sets the speed outright to one unit per second away from the fighter, whatever the power of
    // the blow.
    if (Rigidbody* rb = body()) rb->velocity = AwayFromFighter();
    // A splitting blow costs no health itself. With health 4 and split 2 the copies get 2 each and
    // split again at their next hit; the resulting enemies have 1 and take ordinary damage.
    if (health <= 1.0f || split <= 0) {
        health -= power;
        state = EnemyState::hit;
        // The reaction time starts over with each blow.
        StopCoroutine("Hit_CR");
        StartCoroutine(Hit_CR(), "Hit_CR");
        return;
    }
    SplitApart(hitPos, power);
}

// Replaces this enemy by `split` smaller copies sharing its health and attack power.
void EnemyScript::SplitApart(Vector3 hitPos, float power) {
    // The copies are made from an inactive object, which is why each one is switched on below.
    gameObject()->SetActive(false);
    const float n = static_cast<float>(split);
    const Vector3 velocity = body() ? body()->velocity : Vector3::zero();
    for (int i = 0; i < split; ++i) {
        GameObject* go = Instantiate(gameObject(), transform()->position(), transform()->rotation(),
                                     transform()->parent());
        auto* copy = go ? go->GetComponent<EnemyScript>() : nullptr;
        if (!copy) continue;
        go->SetActive(true);
        // The copies join the roster before this enemy is reported killed at the end.
        if (EnemyRoster* roster = EnemyRoster::current()) roster->AddEnemy(copy);
        copy->health = health / n;
        copy->attackPower = attackPower / n;
        // Four copies get a quarter of the health and half the scale each; with two copies the
        // scale stays as it was. The scale has to be set before Split, whose coroutine takes it as
        // the full size to grow to.
        go->transform()->setLocalScale(transform()->localScale() * (2.0f / n));
        copy->lookAngle = lookAngle;
        copy->lastPos = lastPos;
        copy->Split(hitPos, power);
        // Comes after Split, which sets a slower velocity of its own, so the copy moves on with
        // the velocity of the original.
        if (Rigidbody* rb = copy->body()) rb->velocity = velocity;
    }
    if (skinParty) {
        // Detached first, because a child of this inactive object would stay inactive with it.
        skinParty->transform()->SetParent(nullptr);
        skinParty->gameObject()->SetActive(true);
        skinParty->Emit(kSkinParticles);
    }
    state = EnemyState::dead;
    if (EnemyRoster* roster = EnemyRoster::current()) roster->KillEnemy(this);
}

void EnemyScript::Split(Vector3 hitPos, float power) {
    // The hit state keeps EnemyAdvance from walking the copy until Split_CR ends, about 2.25
    // seconds later: 0.25 of growing and 2 of reaction.
    state = EnemyState::hit;
    Knock(hitPos, power);
    if (Rigidbody* rb = body()) rb->velocity = AwayFromFighter() * 0.1f;
    StartCoroutine(Split_CR(), "Split_CR");
}

Routine EnemyScript::Split_CR() {
    const Vector3 full = transform()->localScale();
    co_await KelProgress::Run(0.25f, [this, full](float t) {
        transform()->setLocalScale(KelLerp::EaseOutCubic(full * 0.1f, full, t, 1.0f));
    });
    transform()->setLocalScale(full);
    SetTrigger("Hit");
    co_await WaitForSeconds{kReaction};
    state = EnemyState::walking;
}

Routine EnemyScript::Hit_CR() {
    // Hit has already taken the damage off, so a health of exactly 0 means death.
    if (health > 0.0f) {
        SetTrigger("Hit");
        co_await WaitForSeconds{kReaction};
        state = EnemyState::walking;
        co_return;
    }
    state = EnemyState::dead;
    if (EnemyRoster* roster = EnemyRoster::current()) roster->KillEnemy(this);
    SetTrigger("Dead");
    KelPlayerData::setCollectedCoins(KelPlayerData::collectedCoins() + 1);
    if (Rigidbody* rb = body()) {
        // Lifting the constraints lets the body tumble, and the upward speed throws it into the
        // air.
        rb->constraints = RigidbodyConstraints::None;
        rb->velocity = {rb->velocity.x, 5.0f, rb->velocity.z};
    }
    // With a particle system the body vanishes at once in a burst. Without one it slides and
    // flattens in the two coroutines below, which run side by side.
    if (skinParty) {
        skinParty->transform()->SetParent(nullptr);
        skinParty->Emit(kSkinParticles);
        gameObject()->SetActive(false);
        co_return;
    }
    StartCoroutine(Melt_CR(), "Melt_CR");
    StartCoroutine(FlingDead_CR(), "FlingDead_CR");
}

// The dead enemy slides away at `deadSpeed` in the direction it was knocked.
Routine EnemyScript::FlingDead_CR() {
    while (state == EnemyState::dead && gameObject()->activeInHierarchy()) {
        if (Rigidbody* rb = body()) {
            Vector3 flat{rb->velocity.x, 0.0f, rb->velocity.z};
            // A body without sideways speed has no direction and stays in place. A velocity of (3,
            // -2, 4) becomes 0.6 and 0.8 times deadSpeed along the ground, with -2 kept for the
            // height.
            flat = flat.magnitude() > 0.0f ? flat.normalized() : flat;
            rb->velocity = {flat.x * KelGameGlobals::deadSpeed, rb->velocity.y, flat.z * KelGameGlobals::deadSpeed};
        }
        co_await NextFrame{};
    }
}

Routine EnemyScript::Melt_CR() {
    co_await WaitForSeconds{5.0f};
    const Vector3 scale = transform()->localScale();
    co_await KelProgress::Run(0.5f, [this, scale](float t) {
        transform()->setLocalScale({scale.x, KelLerp::EaseOutCubic(scale.y, 0.01f, t, 1.0f), scale.z});
        // The cube makes the colliders shrink slowly at first: a sphere goes from 0.22 through
        // about 0.194 at half time to 0.01, a capsule from 0.1 to 0.01.
        const float t3 = t * t * t;
        for (auto& part : bodies) {
            if (!part) continue;
            if (auto* sphere = part->GetComponent<SphereCollider>()) sphere->setRadius(0.22f - 0.21f * t3);
            if (auto* capsule = part->GetComponent<CapsuleCollider>()) capsule->setRadius(0.1f - 0.09f * t3);
        }
    });
    co_await WaitForSeconds{0.25f};
}

void EnemyScript::DidAttack() {
    const Vector3 forward = transform()->forward();
    // Half a unit up and one radius back, so the front of the sphere starts level with the enemy's
    // own position.
    const Vector3 origin = transform()->position() + Vector3{0.0f, 0.5f, 0.0f} - forward * attackRadius;
    RaycastHit hit;
    if (Physics::SphereCast(origin, attackRadius, forward, hit, attackDist, attackMask.value)) {
        if (KelPlayer* fighter = KelPlayer::instance.get()) fighter->Hit(hit.point, this);
    }
    // Runs after a miss as well, so the enemy walks again three seconds after its latest strike
    // either way.
    StopCoroutine("AttackEnd_CR");
    StartCoroutine(AttackEnd_CR(), "AttackEnd_CR");
}

Routine EnemyScript::AttackEnd_CR() {
    co_await WaitForSeconds{3.0f};
    if (state != EnemyState::dead) state = EnemyState::walking;
}

void EnemyScript::Hilight(bool hilight) {
    Material* m = thisRenderer ? thisRenderer->material() : nullptr;
    if (!m) return;
    m->emissionEnabled = true;
    if (hilight) {
        // Drops a pending switch-off, so a highlight renewed within 0.05 seconds does not go dark
        // in between.
        CancelInvoke("Lolight");
        m->emissionColor = kHilight;
    } else {
        Invoke("Lolight", 0.05f);
    }
}

void EnemyScript::Lolight() {
    if (Material* m = thisRenderer ? thisRenderer->material() : nullptr) m->emissionColor = Color{0, 0, 0, 1};
}

bool EnemyScript::IsVisible() {
    Camera* camera = Camera::main();
    if (!camera || !thisRenderer) return false;
    _planes = GeometryUtility::CalculateFrustumPlanes(*camera);
    // Tests the bounding box, so an enemy may count as visible when only a corner of its box is in
    // view.
    return GeometryUtility::TestPlanesAABB(_planes, thisRenderer->bounds());
}

TB_REGISTER_COMPONENT(EnemyScript);

}  // namespace tb::game

#include "game/climber/Player.h"

#include <utility>

#include "game/camera/WallController.h"
#include "game/climber/AnimationParameters.h"
#include "game/core/GameFlow.h"
#include "game/core/KelMath.h"
#include "game/effects/EffectManager.h"
#include "game/input/KelJoystick.h"
#include "game/level_objects/TargetRing.h"
#include "game/ui/TargetIndicator.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Input.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace tb::game {
namespace {

// The climb cast reaches further than the mount's own cast: a face within reach
// counts as climbable, the poke then needs it closer.
constexpr float kClimbCastLength = 5.0f;
constexpr float kMountCastLength = 3.0f;
// Below this speed the bird neither turns nor is pulled.
constexpr float kMinSpeed = 0.00001f;
// The trigger `shoot` plays the big fling only above this strength.
constexpr float kShootAnimationForce = 4.0f;
// A finger that started the round and moved less than this share of the joystick's
// reach tapped; it did not aim.
constexpr float kStartTapAim = 0.1f;
// A ring's rating cheers the moment it was hit, then leaves the board clear again.
constexpr float kRatingSeconds = 1.5f;

}  // namespace

void Player::Reflect(TypeBuilder<Player>& t) {
    t.Field("aimingTarget", &Player::aimingTarget)
        .Field("failMaterial", &Player::failMaterial)
        .Field("baseMaterial", &Player::baseMaterial)
        .Field("invisibleMaterial", &Player::invisibleMaterial)
        .Field("beakMaterial", &Player::beakMaterial)
        .Field("rotationPivot", &Player::rotationPivot)
        .Field("skinnedMeshRenderer", &Player::skinnedMeshRenderer)
        .Field("model", &Player::model)
        .Field("animator", &Player::animator)
        .Field("rayCastPos", &Player::rayCastPos)
        .Field("minForce", &Player::minForce)
        .Field("maxForce", &Player::maxForce)
        .Field("minSpin", &Player::minSpin)
        .Field("maxSpin", &Player::maxSpin)
        .Field("rotationSpeed", &Player::rotationSpeed)
        .Field("maxModelTension", &Player::maxModelTension)
        .Field("climbableLayer", &Player::climbableLayer)
        .Field("nonClimbableLayer", &Player::nonClimbableLayer)
        .Field("gravityForce", &Player::gravityForce)
        .Method("ShootEvent", &Player::ShootEvent)
        .Method("PlayerDead", &Player::PlayerDead);
}

void Player::Awake() {
    // One earlier climber per scene: a second one takes itself away.
    if (instance.peek() && instance.peek() != this) {
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
}

void Player::Start() {
    if (instance.peek() != this) return;
    joystick_ = KelJoystick::instance.peek();
    collider_ = GetComponent<tb::Collider>();
    ToggleBallBird(false);
    if (skinnedMeshRenderer) baseMaterial = skinnedMeshRenderer->sharedMaterial();
    ToggleBeak(true);
    rigidbody = GetComponent<Rigidbody>();
    climbTarget_ = GameObject::Create("Climb Target", transform());
    climbTarget_->transform()->setPosition(transform()->position());
    KelJoystick::PointerDownEvent.Subscribe(this, &Player::JoystickDown);
    KelJoystick::PointerDragEvent.Subscribe(this, &Player::JoystickDrag);
    KelJoystick::PointerUpEvent.Subscribe(this, &Player::JoystickUp);
    GameFlow::StartLevelEvent.Subscribe(this, &Player::OnStartLevel);
    subscribed_ = true;
}

void Player::OnDestroy() {
    if (subscribed_) {
        KelJoystick::PointerDownEvent.Unsubscribe(this, &Player::JoystickDown);
        KelJoystick::PointerDragEvent.Unsubscribe(this, &Player::JoystickDrag);
        KelJoystick::PointerUpEvent.Unsubscribe(this, &Player::JoystickUp);
        GameFlow::StartLevelEvent.Unsubscribe(this, &Player::OnStartLevel);
    }
    if (instance.peek() == this) instance = nullptr;
}

void Player::ToggleBallBird(bool show) {
    if (rotationPivot) rotationPivot->SetActive(show);
    if (skinnedMeshRenderer) skinnedMeshRenderer->setEnabled(!show);
}

void Player::ToggleBeak(bool show) {
    if (!skinnedMeshRenderer) return;
    std::vector<Material*>& slots = skinnedMeshRenderer->sharedMaterials;
    if (slots.size() < 2) slots.resize(2, slots.empty() ? nullptr : slots[0]);
    slots[1] = show ? beakMaterial : invisibleMaterial;
}

void Player::SetSkinMaterial(Material* m) {
    if (skinnedMeshRenderer) skinnedMeshRenderer->setSharedMaterial(m);
}

Vector3 Player::CastOrigin() const {
    return rayCastPos ? rayCastPos->transform()->position() : transform()->position();
}

// Casts ahead for a climbable face and, as a side effect, makes its WallController the
// lastMountedWall. FixedUpdate calls this too, so merely flying towards a wall moves the centre of
// the pull to it. A climbable face without a WallController still returns true and keeps the
// previous wall.
bool Player::CanClimb() {
    RaycastHit hit;
    if (!Physics::Raycast(CastOrigin(), transform()->forward(), hit, kClimbCastLength, climbableLayer)) return false;
    if (auto* wall = hit.collider->GetComponent<WallController>(); wall && wall != lastMountedWall.get())
        lastMountedWall = wall;
    return true;
}

void Player::Update() {
    if (state_ == State::Climbing && climbTarget_) transform()->setPosition(climbTarget_->transform()->position());
}

void Player::FixedUpdate() {
    if (state_ == State::Climbing || !rigidbody) return;
    const Vector3 v = rigidbody->velocity;
    if (v.magnitude() < kMinSpeed) return;
    if (CanClimb()) {
        // Keep only the roll in the screen plane of the turn from where the bird is to
        // where it flies.
        const Quaternion q = Quaternion::FromToRotation(transform()->position(), v);
        const Quaternion roll{0.0f, 0.0f, q.z, q.w};
        if (roll.z != 0.0f || roll.w != 0.0f) transform()->setRotation(roll.normalized());
        return;
    }
    rigidbody->drag = 1.0f;
    const Vector3 c = lastMountedWall ? lastMountedWall->centerPoint() : Vector3::zero();
    const Vector3 d = c - transform()->position();
    const float length = d.magnitude();
    const Vector3 u = length > kMinSpeed ? d / length : Vector3::zero();
    // The direction is normalised in three dimensions and its height then dropped, so the pull
    // weakens the further the bird is above or below the centre. With d = (3, 4, 0) the length is
    // 5, u.x is 0.6 and the force along x is 0.6 * 9.81, about 5.9.
    rigidbody->AddForce({u.x * gravityForce, 0.0f, u.z * gravityForce}, ForceMode::Force);
}

void Player::OnCollisionEnter(const Collision&) {
    if (state_ == State::Cornering) state_ = State::Jumping;
}

void Player::JoystickDrag(Vector2 axis) {
    if (state_ != State::Climbing) return;
    transform()->setEulerAngles({0.0f, 0.0f, KelMath::GetAngle(axis.x, -axis.y, true)});
    // minForce raises just this animation value, not the fling. With the defaults, a stored aim of
    // length 0.5 gives (6 + 14 * 0.5) / 20 = 0.65, while the same aim in JoystickUp gives a force
    // of 20 * 0.5 = 10.
    const float shootForce =
        (minForce + (maxForce - minForce) * Mathf::Min(aimingDirection_.magnitude(), 1.0f)) / maxForce;
    if (animator) animator->SetFloat(AnimationParameters::shootForce(), shootForce);
    aimingDirection_ = {-axis.x, -axis.y};
    OnUpdateAiming.Invoke({-axis.x, -axis.y, 0.0f}, axis.magnitude());
}

void Player::JoystickUp() {
    // The release of the tap that made the bird cling is not a fling: with no minimum
    // pull it would let go of the face at once, every time.
    if (std::exchange(tapPressed_, false)) return;
    // A pull begun on the menu still flings; a mere tap there only started the round.
    if (std::exchange(startPressed_, false) && aimingDirection_.magnitude() < kStartTapAim) return;
    if (state_ != State::Climbing) return;
    ToggleBeak(false);
    OnUpdateShoot.Invoke(Vector3::zero(), 0.0f);
    if (animator) animator->SetFloat(AnimationParameters::shootForce(), 0.0f);
    if (rigidbody) rigidbody->isKinematic = false;
    // No minimum: even a release without an aim lets go of the face.
    const float force = maxForce * Mathf::Min(aimingDirection_.magnitude(), 1.0f);
    if (force > kShootAnimationForce && animator) animator->SetTrigger(AnimationParameters::shoot());
    if (model) Tween::LocalMove(model->transform(), Vector3::zero(), 0.2f);
    if (climbTarget_) {
        climbTarget_->transform()->SetParent(transform());
        climbTarget_->transform()->setLocalPosition(Vector3::zero());
    }
    if (rigidbody)
        rigidbody->AddForce({force * aimingDirection_.x, force * aimingDirection_.y, 0.0f}, ForceMode::Impulse);
    state_ = State::Jumping;
}

void Player::ShootEvent() {
    ToggleBeak(false);
    ToggleBallBird(true);
    rotationRoutine_ = StartCoroutine(RotateRoutine_CO(), "RotateRoutine_CO");
}

Routine Player::RotateRoutine_CO() {
    for (;;) {
        // Waiting comes before the check, so the continue still yields a frame. The loop has no
        // end of its own; WallMountRoutine stops it through rotationRoutine_.
        co_await EndOfFrame{};
        if (!rotationPivot || !rigidbody) continue;
        // Speed times time is the distance rolled, taken as radians for a ball of radius 1: 6
        // units per second over 0.02 s is 0.12 rad, about 6.9 degrees.
        const float radians = rigidbody->velocity.magnitude() * Time::deltaTime();
        rotationPivot->transform()->Rotate(Vector3::right(), radians * Mathf::Rad2Deg, Space::Self);
    }
}

void Player::OnStartLevel() {
    startPressed_ = Input::GetMouseButton(0);
    aimingDirection_ = Vector2::zero();
}

void Player::JoystickDown() {
    if (state_ == State::Climbing) return;
    tapPressed_ = true;
    StartCoroutine(WallMountRoutine(), "WallMountRoutine");
}

Routine Player::WallMountRoutine() {
    const Vector3 forward = transform()->forward();
    RaycastHit hit;
    if (CanClimb()) {
        // Set before the wait below, so that Update holds the bird in place and further taps are
        // ignored while the pivot turns back.
        state_ = State::Climbing;
        if (rigidbody) rigidbody->isKinematic = true;
        aimingDirection_ = Vector2::zero();
        // The roll must stop before the pivot is turned home, or both would write its rotation.
        if (rotationRoutine_) StopCoroutine(rotationRoutine_);
        rotationRoutine_ = {};
        if (rotationPivot) co_await Tween::LocalRotate(rotationPivot->transform(), Vector3::zero(), 0.1f);
        ToggleBallBird(false);
        ToggleBeak(true);
        // Cast anew after the turn, and shorter: a face 4 units away passes CanClimb's 5 but not
        // this 3, so the bird holds still with the marker on itself and no mount effects play.
        if (Physics::Raycast(CastOrigin(), transform()->forward(), hit, kMountCastLength, climbableLayer)) ClingTo(hit);
    } else if (Physics::Raycast(CastOrigin(), forward, hit, kClimbCastLength, nonClimbableLayer)) {
        if (rigidbody) rigidbody->isKinematic = true;
        if (rotationPivot) co_await Tween::LocalRotate(rotationPivot->transform(), Vector3::zero(), 0.1f);
        ToggleBallBird(false);
        if (!failedMountRoutine_) failedMountRoutine_ = StartCoroutine(FailedMount_CO(), "FailedMount_CO");
    }
}

// Hangs the climb target on the poked face (the bird then rides with it), rating a
// target ring on that face on the way.
void Player::ClingTo(const RaycastHit& hit) {
    GameObject* face = hit.collider->gameObject();
    if (auto* ring = face->GetComponent<TargetRing>()) {
        if (GameObject* go = Instantiate(Resources::Load<Prefab>("UI/TargetHitIndicator"))) {
            if (auto* indicator = go->GetComponent<TargetIndicator>()) {
                indicator->Init(hit.point);
                indicator->SetTarget(TargetRing::TargetResult::Perfect);
            }
            Object::Destroy(go, kRatingSeconds);
        }
        ring->TargetRingHit();
    }
    if (climbTarget_) {
        climbTarget_->transform()->setLocalPosition(Vector3::zero());
        climbTarget_->transform()->SetParent(face->transform(), true);
    }
    if (animator) animator->SetTrigger(AnimationParameters::mounted());
    if (EffectManager::instance.peek())
        EffectManager::instance->PlayPartyAtPos(EffectManager::PartyEffect::PokeyPick,
                                                {hit.point.x, hit.point.y, hit.point.z - 0.3f}, 1,
                                                transform()->rotation());
}

Routine Player::FailedMount_CO() {
    SetSkinMaterial(failMaterial);
    if (animator) animator->SetTrigger(AnimationParameters::failMounted());
    co_await WaitForSeconds{0.3f};
    SetSkinMaterial(baseMaterial);
    if (rigidbody) {
        rigidbody->velocity = Vector3::zero();
        rigidbody->isKinematic = false;
    }
    // The handle stays set for this extra second, so failedMountRunning() is true for about 1.3 s
    // in all and no second failed mount starts in that time.
    co_await WaitForSeconds{1.0f};
    failedMountRoutine_ = {};
}

TB_REGISTER_COMPONENT(Player);

}  // namespace tb::game

#include "game/climber/NewPlayer.h"

#include "game/camera/PokeCam.h"
#include "game/camera/WallController.h"
#include "game/climber/AnimationParameters.h"
#include "game/climber/PlayerModelController.h"
#include "game/climber/PlayerTailController.h"
#include "game/core/GameFlow.h"
#include "game/core/KelLerp.h"
#include "game/core/KelMath.h"
#include "game/core/KelRandom.h"
#include "game/core/VectorHelperClass.h"
#include "game/effects/AudioManager.h"
#include "game/effects/EffectManager.h"
#include "game/input/KelJoystick.h"
#include "game/level_objects/PokeButton.h"
#include "game/level_objects/Wall.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace tb::game {
namespace {

// The layer of the wall bodies whose contact gives the wall-hit burst.
constexpr int kWallBodyLayer = 13;

Vector3 Horizontal(Vector3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void NewPlayer::Reflect(TypeBuilder<NewPlayer>& t) {
    t.Field("debugMode", &NewPlayer::debugMode)
        .Field("playerModelController", &NewPlayer::playerModelController)
        .Field("minForce", &NewPlayer::minForce)
        .Field("maxForce", &NewPlayer::maxForce)
        .Field("climbableLayer", &NewPlayer::climbableLayer)
        .Field("nonClimbableLayer", &NewPlayer::nonClimbableLayer)
        .Field("wallLayers", &NewPlayer::wallLayers)
        .Field("aimingTarget", &NewPlayer::aimingTarget)
        .Field("gravityForce", &NewPlayer::gravityForce)
        .Field("debugMat", &NewPlayer::debugMat)
        .Field("tailController", &NewPlayer::tailController)
        .Field("bendingSound", &NewPlayer::bendingSound)
        .Field("flingEffect", &NewPlayer::flingEffect)
        .Field("wallHit", &NewPlayer::wallHit)
        .Field("metalClonk", &NewPlayer::metalClonk)
        .Field("wallPoke", &NewPlayer::wallPoke)
        .Field("spikeDeath2", &NewPlayer::spikeDeath2)
        .Field("spikeDeath", &NewPlayer::spikeDeath)
        .Field("fallDeath", &NewPlayer::fallDeath)
        .Field("trailRenderer", &NewPlayer::trailRenderer)
        .Field("dragDist", &NewPlayer::dragDist)
        .Field("collidingWallLayer", &NewPlayer::collidingWallLayer)
        .Method("OnPlayerDead", &NewPlayer::OnPlayerDead);
}

void NewPlayer::set_state(State s) {
    state_ = s;
    // The trail lasts longer in flight, so writing state_ directly would leave it at the old
    // state's length.
    if (trailRenderer) trailRenderer->time = s == State::Jumping ? 0.4f : 0.1f;
}

void NewPlayer::setLastMountedWall(WallController* wall) {
    // The event goes out before the field changes, so a listener that asks the bird for its wall
    // still gets the old one. Setting the same wall again raises nothing.
    if (wall != lastMountedWall_.get()) OnEnteredNewWall.Invoke(wall);
    lastMountedWall_ = wall;
}

void NewPlayer::Awake() {
    instance = this;
    body_ = GetComponent<Rigidbody>();
}

void NewPlayer::Start() {
    Setup();
    bendingSoundSource_ = GetComponent<AudioSource>();
}

void NewPlayer::OnEnable() {
    // Input is tied to being enabled, so a disabled bird hears no joystick events.
    KelJoystick::PointerDownEvent.Subscribe(this, &NewPlayer::JoystickDown);
    KelJoystick::PointerDragEvent.Subscribe(this, &NewPlayer::JoystickDrag);
    KelJoystick::PointerUpEvent.Subscribe(this, &NewPlayer::JoystickUp);
}

void NewPlayer::OnDisable() {
    KelJoystick::PointerDownEvent.Unsubscribe(this, &NewPlayer::JoystickDown);
    KelJoystick::PointerDragEvent.Unsubscribe(this, &NewPlayer::JoystickDrag);
    KelJoystick::PointerUpEvent.Unsubscribe(this, &NewPlayer::JoystickUp);
}

void NewPlayer::OnDestroy() {
    if (playerModelController) Object::Destroy(playerModelController->gameObject());
    // A newer bird may already have taken over `instance` in its Awake, so only the bird it names
    // clears it.
    if (instance == this) instance = nullptr;
}

void NewPlayer::Setup() {
    meshRenderer_ = GetComponent<MeshRenderer>();
    Application::setTargetFrameRate(60);
    if (meshRenderer_) {
        if (!debugMode) meshRenderer_->setEnabled(false);
        // Kept so that ShowDebugMaterial can put the normal look back.
        baseMat_ = meshRenderer_->sharedMaterial();
    }
    joystick_ = KelJoystick::instance.get();
    if (playerModelController) playerModelController->AttachPlayer(this);
    // A fallback for when the start ray finds no face; on a hit SetStartWall replaces it.
    climbPos_ = transform()->position();
    SetStartWall();
    isPlayerActive_ = true;
    playerSetup_ = true;
}

// Looks along the bird's own forward direction, so a level has to place the bird facing a
// climbable wall within startWallReach. On a hit the bird is moved to ballWallOffset from the
// surface, the same distance WallMount uses.
void NewPlayer::SetStartWall() {
    RaycastHit hit;
    if (Physics::Raycast(transform()->position(), transform()->forward(), hit, startWallReach, climbableLayer)) {
        if (auto* wall = hit.collider->GetComponent<WallController>()) {
            setLastMountedWall(wall);
            climbPos_ = hit.point + hit.normal * ballWallOffset;
            transform()->setPosition(climbPos_);
        }
    }
    if (!lastMountedWall_) Debug::LogError("Level not set properly");
}

void NewPlayer::AddEggToPlayer(EggFollower* eggFollower) {
    if (tailController) tailController->AddEgg(eggFollower);
}

// Aims at the wall object's own position, not at the nearest point of the face, so it may tilt up
// or down. Callers that need a level ray pass it through Horizontal. It is zero until a wall is
// known.
Vector3 NewPlayer::DirectionToWall() const {
    return lastMountedWall_ ? VectorHelperClass::GetDirectionTo(transform(), lastMountedWall_->transform())
                            : Vector3::zero();
}

// A miss keeps the previous normal, so lastContactNormal_ holds the last face seen. FlingArc
// relies on it to slide the predicted flight along that face.
void NewPlayer::UpdateContactNormal() {
    if (!lastMountedWall_ || !body_) return;
    RaycastHit hit;
    if (Physics::Raycast(body_->position(), DirectionToWall(), hit, 8.0f, climbableLayer)) lastContactNormal_ = hit.normal;
}

void NewPlayer::Update() {
    if (!playerSetup_ || !isPlayerActive_) return;
    UpdateContactNormal();
    // Holds a clinging bird in place; climbPos_ must therefore be set before the state becomes
    // Climbing.
    if (state_ == State::Climbing) transform()->setPosition(climbPos_);
    // Falling below height -1 kills the bird whichever state it is in.
    if (transform()->position().y < -1.0f) OnPlayerDead();
}

// Setup hides this renderer unless debugMode is set, so the swap shows the latest ray's result on
// the ball only while debugging.
void NewPlayer::ShowDebugMaterial(bool nearFace) {
    if (!meshRenderer_) return;
    Material* m = nearFace ? baseMat_ : debugMat;
    if (m) meshRenderer_->setSharedMaterial(m);
}

bool NewPlayer::TakeWallFrom(bool hit, const RaycastHit& info) {
    if (!hit) {
        ShowDebugMaterial(false);
        return false;
    }
    const bool shapeChanged = wallRayShape_.Changed();
    if (shapeChanged || info.collider != wallRayCollider_) {
        wallRayCollider_ = info.collider;
        wallRayController_ = info.collider->GetComponent<WallController>();
    }
    if (WallController* wall = wallRayController_; wall && wall != lastMountedWall_.get()) setLastMountedWall(wall);
    ShowDebugMaterial(true);
    return true;
}

bool NewPlayer::CanClimb() {
    const Vector3 p = transform()->position();
    RaycastHit hit;
    // The tower's axis stands at x = z = 0, so negating both aims level at it: from (4, 10, 3) the
    // ray runs along (-4, 0, -3). A hit can also switch the current wall, which is why FixedUpdate
    // calls this and drops the result.
    bool found = Physics::Raycast(p, Vector3{-p.x, 0.0f, -p.z}, hit, 3.0f, climbableLayer);
    return TakeWallFrom(found, hit);
}

// Tells whether a press now would mount, without side effects. It casts WallMount's rays directly,
// because CanClimb could change the wall and raise its event.
bool NewPlayer::WouldMount() const {
    if (!isPlayerActive_ || state_ == State::Climbing || failedMountRoutine_ || !body_) return false;
    const Vector3 p = transform()->position();
    const Vector3 d = Horizontal(DirectionToWall());
    RaycastHit hit;
    if (!Physics::Raycast(p, Vector3{-p.x, 0.0f, -p.z}, hit, 3.0f, climbableLayer)) return false;
    // A non-climbable hit within 3 units refuses the mount even when a climbable face is nearer,
    // as the two layers are tested separately.
    if (Physics::Raycast(p, d, hit, 3.0f, nonClimbableLayer)) return false;
    return Physics::Raycast(p, d, hit, 3.0f, climbableLayer);
}

// Like CanClimb, this can change the current wall, but it looks towards that wall and reaches only
// 2 units.
bool NewPlayer::IsWallAhead() {
    const Vector3 d = DirectionToWall();
    RaycastHit hit;
    bool found = Physics::Raycast(transform()->position(), Horizontal(d), hit, 2.0f, wallLayers);
    return TakeWallFrom(found, hit);
}

void NewPlayer::FixedUpdate() {
    if (!playerSetup_ && !isPlayerActive_) return;
    CanClimb();
    if (state_ == State::Climbing || !body_) return;
    if (body_->velocity.magnitude() < 0.00001f) return;
    // Close to a wall the bird is pushed along the camera's view and the steering is skipped, so
    // the two never act in the same step.
    if (IsWallAhead()) {
        if (PokeCam::instance && PokeCam::instance->Camera)
            body_->AddForce(PokeCam::instance->Camera->transform()->forward() * 8.0f, ForceMode::Force);
        return;
    }
    Steer();
}

// Bends the horizontal velocity towards the tangent of the circle around the tower's
// axis and pulls the bird towards that axis.
void NewPlayer::Steer() {
    const Vector3 p = body_->position();
    const Vector3 c = lastMountedWall_ ? lastMountedWall_->centerPoint() : Vector3::zero();
    const Vector3 u = Vector3{c.x - p.x, 0.0f, c.z - p.z}.normalized();
    Vector3 camRight = Vector3::right();
    if (PokeCam::instance && PokeCam::instance->Camera) camRight = PokeCam::instance->Camera->transform()->right();
    // Picks one of the two ways round the circle: -1 when the axis lies to the camera's right or
    // straight ahead, 1 when it lies to the left.
    const float s = Vector3::Dot(u, camRight) >= 0.0f ? -1.0f : 1.0f;
    const Vector3 t = KelMath::Perpendicular(u);
    const Vector3 v = body_->velocity;
    const float h = Mathf::Sqrt(v.x * v.x + v.z * v.z);
    const Vector3 target{t.x * s * h, v.y, t.z * s * h};
    // Closes a twentieth of the gap per step, so about half of it is left after 14 steps towards a
    // fixed target. The target keeps the present horizontal speed and has the same y, so falling
    // is not affected.
    body_->velocity = v + (target - v) * 0.05f;
    body_->AddForce(u * gravityForce, ForceMode::Force);
}

void NewPlayer::JoystickDown() {
    // A press while clinging changes nothing; the drag that follows sets the aim.
    if (state_ == State::Climbing) return;
    if (isPlayerActive_ && !failedMountRoutine_) WallMount();
}

void NewPlayer::WallMount() {
    // Read before CanClimb, which may switch the wall, so the rays below still point at the wall
    // held when the press came.
    const Vector3 d = DirectionToWall();
    // Clears the last aim, so a release without a drag has length 0 and leaves the bird clinging.
    aimingDirection_ = Vector3::zero();
    if (!CanClimb()) return;
    if (tailController) tailController->ToggleAiming(true);
    const Vector3 p = transform()->position();
    RaycastHit hit;
    // Any non-climbable hit ends the attempt here, but only a metal wall adds the clonk, the
    // sparks and the failed mount.
    if (Physics::Raycast(p, Horizontal(d), hit, 3.0f, nonClimbableLayer)) {
        Wall* wall = hit.collider->GetComponent<Wall>();
        if (wall && wall->type == WallType::MetalWall && !failedMountRoutine_) {
            if (AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(metalClonk, transform());
            if (EffectManager::instance)
                EffectManager::instance->PlayPartyAtPos(EffectManager::PartyEffect::MetalSparkle, hit.point + hit.normal * 0.3f,
                                                       KelRandom::Range(8, 15, false), Quaternion::identity());
            failedMountRoutine_ = StartCoroutine(FailedMount_CO(), "FailedMount_CO");
        }
        return;
    }
    if (!Physics::Raycast(p, Horizontal(d), hit, 3.0f, climbableLayer)) return;
    if (auto* button = hit.collider->GetComponent<PokeButton>()) button->PokeButtonPressed();
    if (AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(wallPoke);
    if (playerModelController) playerModelController->DoWallMount();
    climbPos_ = hit.point + hit.normal * ballWallOffset;
    // Stopping the body here means the next fling starts from rest, with its impulse as the only
    // launch speed, as FlingArc::Predict assumes.
    body_->velocity = Vector3::zero();
    body_->isKinematic = true;
    set_state(State::Climbing);
}

Routine NewPlayer::FailedMount_CO() {
    if (playerModelController) playerModelController->SetBirdState();
    body_->velocity = Vector3::zero();
    body_->isKinematic = true;
    if (playerModelController) playerModelController->SetAnimatorTrigger(AnimationParameters::failMounted());
    co_await WaitForSeconds{0.2f};
    body_->isKinematic = false;
    if (playerModelController) playerModelController->SetBallState();
    co_await WaitForSeconds{0.5f};
    // JoystickDown tests this handle; left set, it would block every later mount.
    failedMountRoutine_ = {};
}

// Maps the stick onto the camera's own right and up, so aiming follows the view on each side of
// the tower. The world's axes stand in when there is no main camera.
Vector3 NewPlayer::GetCamRelativeInput(Vector2 input) const {
    tb::Camera* cam = tb::Camera::main();
    Vector3 up = cam ? cam->transform()->up() : Vector3::up();
    Vector3 right = cam ? cam->transform()->right() : Vector3::right();
    return up * input.y + right * input.x;
}

void NewPlayer::JoystickDrag(Vector2 axis) {
    if (!isPlayerActive_ || state_ != State::Climbing) return;
    if (playerModelController) playerModelController->UpdateJumpRotation(KelMath::GetAngle(axis.x, -axis.y, true));
    const float m = aimingDirection_.magnitude();
    if (bendingSound && bendingSoundSource_) {
        bendingSound->OverridePitch(m, bendingSoundSource_.get());
        if (!bendingSoundSource_->isPlaying()) bendingSound->PlaySoundEffect(bendingSoundSource_.get());
    }
    // Scales the pull to a share of maxForce. With forces of 5 and 20, for example, a pull of 0.5
    // gives 12.5 / 20 = 0.625, and pulls longer than 1 stay at 1.
    if (playerModelController)
        playerModelController->SetAnimatorFloat(AnimationParameters::shootForce(),
                                                (minForce + (maxForce - minForce) * Mathf::Min(m, 1.0f)) / maxForce);
    // Negated like a slingshot: dragging down, (0, -1), aims along the camera's up.
    aimingDirection_ = GetCamRelativeInput(-axis);
    OnUpdateAiming.Invoke(aimingDirection_, aimingDirection_.magnitude());
}

void NewPlayer::JoystickUp() {
    if (!isPlayerActive_ || state_ != State::Climbing) return;
    if (bendingSoundSource_ && bendingSoundSource_->isPlaying()) bendingSoundSource_->Stop();
    const float m = aimingDirection_.magnitude();
    // Too short a pull launches nothing and announces nothing; the bird goes on clinging and can
    // be dragged again.
    if (m <= 0.1f) return;
    if (AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(flingEffect, transform());
    OnUpdateShoot.Invoke(Vector3::zero(), 0.0f);
    if (tailController) tailController->ToggleAiming(false);
    // Must come before the impulse, since forces do not move a kinematic body.
    body_->isKinematic = false;
    // FlingArc::Predict makes this same call, so change the two together or the dots will show a
    // different throw.
    const float force = KelLerp::EaseOutQuint(5.0f, maxForce, m, 1.0f);
    climbPos_ = Vector3::zero();
    // The aim is not normalised, so its length scales the throw on top of what it adds through the
    // force curve.
    body_->AddForce(aimingDirection_ * force, ForceMode::Impulse);
    aimingDirection_ = Vector3::zero();
    if (playerModelController) playerModelController->DoFlingShot();
    // From here Update stops pinning the bird, and FixedUpdate takes up the steering.
    set_state(State::Jumping);
}

void NewPlayer::OnCollisionEnter(const Collision& collision) {
    // The check for an empty list protects the read of contacts[0] below. However many contacts
    // there are, only the first gives a burst.
    if (collision.gameObject->layer() != kWallBodyLayer || collision.contacts.empty()) return;
    const ContactPoint& contact = collision.contacts[0];
    if (EffectManager::instance)
        EffectManager::instance->PlayPartyAtPos(EffectManager::PartyEffect::WallHitParty, contact.point,
                                               KelRandom::Range(3, 6, false), Quaternion::LookRotation(contact.normal));
    if (AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(wallHit, collision.gameObject->transform());
}

void NewPlayer::OnPlayerDead() {
    // Two hazards touched in one step, or a fall in the frame a hazard struck, must end
    // the level once: the bird is already going.
    if (dead_) return;
    dead_ = true;
    // Without a target the rig's LateUpdate returns early, so the camera stays where it was when
    // the bird died.
    if (PokeCam::instance) PokeCam::instance->target.reset();
    if (AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(fallDeath);
    if (playerModelController) playerModelController->gameObject()->SetActive(false);
    // Stops Update and the joystick handlers from acting on a bird that is on its way out.
    isPlayerActive_ = false;
    if (GameFlow::current()) GameFlow::current()->GameOver();
    Object::Destroy(gameObject());
}

TB_REGISTER_COMPONENT(NewPlayer);

}  // namespace tb::game

/*
 * Each frame the model takes the player's position and turns to face against the last contact
 * normal, and in the ball state it also rolls with the rigidbody's velocity. Physics steps instead
 * tilt the clinging bird by what a sphere cast finds. SetBallState and MountRoutine hand the z
 * turn from one look's outer pivot to the other's before swapping them, so the swap doesn't jump.
 * Until a player is set, Update leaves the model where it is.
 */
#include "game/climber/PlayerModelController.h"

#include <stdexcept>

#include "game/camera/PokeCam.h"
#include "game/climber/AnimationParameters.h"
#include "game/climber/NewPlayer.h"
#include "game/core/KelMath.h"
#include "platform/anim/Tween.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace tb::game {

void PlayerModelController::Reflect(TypeBuilder<PlayerModelController>& t) {
    t.Field("_modelState", &PlayerModelController::modelState_)
        .Field("layermask", &PlayerModelController::layermask)
        .Field("_animator", &PlayerModelController::_animator)
        .Field("pokeyBird", &PlayerModelController::pokeyBird)
        .Field("ballBird", &PlayerModelController::ballBird)
        .Field("zBallGimbal", &PlayerModelController::zBallGimbal)
        .Field("xBallGimbal", &PlayerModelController::xBallGimbal)
        .Field("zBirdGimbal", &PlayerModelController::zBirdGimbal)
        .Field("xBirdGimbal", &PlayerModelController::xBirdGimbal)
        .Field("birdRayPos", &PlayerModelController::birdRayPos)
        .Field("overrideRotation", &PlayerModelController::overrideRotation)
        .Method("OnShot", &PlayerModelController::OnShot);
}

// Flooring wraps the difference into 0 to 360 even when it is negative, and anything above 180
// goes the other way round. From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it
// is 340, which becomes -20. Exactly 180 stays positive.
float PlayerModelController::ShortestTurn(float from, float to) {
    float d = to - from;
    float r = Mathf::Clamp(d - Mathf::Floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
    return r > 180.0f ? r - 360.0f : r;
}

void PlayerModelController::setModelState(ModelState s) {
    if (s == modelState_) return;
    modelState_ = s;
    if (ballBird) ballBird->SetActive(s == ModelState::Ball);
    if (pokeyBird) pokeyBird->SetActive(s == ModelState::Bird);
}

void PlayerModelController::AttachPlayer(NewPlayer* newPlayer) {
    player = newPlayer;
    transform()->SetParent(nullptr, true);
    // Hidden directly, because setModelState returns early when the state is already Bird and
    // would leave the ball showing.
    if (ballBird) ballBird->SetActive(false);
}

void PlayerModelController::SetAnimatorFloat(int hash, float value) {
    if (_animator) _animator->SetFloat(hash, value);
}
void PlayerModelController::SetAnimatorTrigger(int hash) {
    if (_animator) _animator->SetTrigger(hash);
}
void PlayerModelController::SetAnimatorBool(int hash, bool value) {
    if (_animator) _animator->SetBool(hash, value);
}

void PlayerModelController::UpdateJumpRotation(float angle) {
    if (!zBirdGimbal) return;
    const Vector3 e = transform()->eulerAngles();
    // World angles: x and y come from the model, so the bird turns only within the facing plane.
    zBirdGimbal->setEulerAngles({e.x, e.y, angle});
}

void PlayerModelController::DoFlingShot() {
    if (xBallGimbal) xBallGimbal->setLocalEulerAngles(Vector3::zero());
    if (zBallGimbal) zBallGimbal->setEulerAngles(Vector3::zero());
    SetAnimatorTrigger(AnimationParameters::shoot());
}

void PlayerModelController::SetBallState() {
    if (zBallGimbal && zBirdGimbal) zBallGimbal->setLocalEulerAngles({0.0f, 0.0f, zBirdGimbal->localEulerAngles().z});
    setModelState(ModelState::Ball);
}

void PlayerModelController::SetBirdState() {
    TestSetRot();
    setModelState(ModelState::Bird);
}

void PlayerModelController::TestSetRot() {
    if (zBallGimbal && zBirdGimbal) zBallGimbal->setLocalEulerAngles(zBirdGimbal->localEulerAngles());
}

void PlayerModelController::DoWallMount() {
    // A mount in progress is never cut short, since stopping it before its flag is cleared would
    // leave isMounting set and block every later mount.
    if (isMounting) return;
    if (mountRoutine_) StopCoroutine(mountRoutine_);
    mountRoutine_ = StartCoroutine(MountRoutine(), "MountRoutine");
}

Routine PlayerModelController::MountRoutine() {
    isMounting = true;
    // The bird takes over the ball's z turn while still hidden; isMounting keeps Update from
    // rolling the ball further until the swap on the next frame.
    if (zBirdGimbal && zBallGimbal) zBirdGimbal->setLocalEulerAngles({0.0f, 0.0f, zBallGimbal->localEulerAngles().z});
    if (xBallGimbal) Tween::LocalRotate(xBallGimbal.get(), Vector3::zero(), 0.01f);
    co_await NextFrame{};
    setModelState(ModelState::Bird);
    SetAnimatorFloat(AnimationParameters::shootForce(), 0.0f);
    SetAnimatorTrigger(AnimationParameters::mounted());
    isMounting = false;
    co_await EndOfFrame{};
}

void PlayerModelController::OnShot() {
    // A release event that arrives once the player is climbing again is dropped, or the clinging
    // bird would turn into a ball.
    if (player && player->_state() == NewPlayer::State::Climbing) return;
    SetAnimatorBool(AnimationParameters::isShooting(), false);
    setModelState(ModelState::Ball);
    if (shootAction) shootAction();
}

void PlayerModelController::Update() {
    if (!player) return;
    const Vector3 facing = -player->lastContactNormal();
    if (!Mathf::SameBits(facing, facing_)) {
        facing_ = facing;
        facingRotation_ = Quaternion::LookRotation(facing);
    }
    transform()->setRotation(facingRotation_);
    transform()->setPosition(player->transform()->position());
    if (modelState_ == ModelState::Bird) return;
    if (modelState_ != ModelState::Ball) throw std::out_of_range("modelState");
    if (isMounting) return;
    RollBall();
}

// The ball rolls along its flight as a ball of radius 1 would, its outer pivot turning
// the roll into the flight direction within the model's facing plane.
void PlayerModelController::RollBall() {
    if (!player->rigidbody() || !zBallGimbal || !xBallGimbal) return;
    const Vector3 v = player->rigidbody()->velocity;
    const float speed = v.magnitude();
    // Near standstill the direction becomes zero rather than dividing by a vanishing speed.
    const Vector3 n = speed > 0.00001f ? v / speed : Vector3::zero();
    const float b = Vector3::Dot(n, transform()->right());
    const float a = KelMath::GetAngle(-b, n.y, true);
    const float c = zBallGimbal->localEulerAngles().z;
    const float dt = Time::deltaTime();
    // With radius 1 the distance covered equals the angle in radians: speed 10 over 0.02 s is 0.2,
    // about 11.5 degrees.
    xBallGimbal->RotateAround(xBallGimbal->position(), xBallGimbal->right(), speed * dt * Mathf::Rad2Deg);
    // Covers a share of the remaining turn that grows with speed, a fifth at speed 10 and 0.02 s;
    // the clamp to 1 prevents overshooting.
    zBallGimbal->setLocalEulerAngles({0.0f, 0.0f, c + ShortestTurn(c, a) * Mathf::Clamp(dt * speed, 0.0f, 1.0f)});
}

void PlayerModelController::FixedUpdate() {
    if (modelState_ == ModelState::Bird) CheckWallCollision();
}

void PlayerModelController::CheckWallCollision() {
    if (!birdRayPos || !pokeyBird || !zBirdGimbal || !xBirdGimbal || !PokeCam::instance || !PokeCam::instance->Camera)
        return;
    const Vector3 r = birdRayPos->position();
    const Vector3 f = PokeCam::instance->Camera->transform()->forward();
    // The cast starts 3 units back from the ray point along the camera's view and reaches as deep
    // as the bird lies along its pivot's forward axis.
    const Vector3 o = r - f * 3.0f;
    const Vector3 d = pokeyBird->transform()->position() - o;
    const float l = Mathf::Abs(Vector3::Dot(d, zBirdGimbal->forward()));
    RaycastHit hit;
    float a = 0.0f;
    if (Physics::SphereCast(o, 0.5f, f, hit, l, layermask)) {
        a = KelMath::GetAngle(l - hit.distance + 0.5f, Mathf::Abs(Vector3::Dot(d, zBirdGimbal->up())), false);
        birdAngle += ShortestTurn(birdAngle, a) * 0.2f;
    }
    // Runs after a hit too: from 0 towards 40 the first step gives 8, this one 9.6. Without a hit
    // the target is 0, so the tilt fades by a twentieth per physics step.
    birdAngle += ShortestTurn(birdAngle, a) * 0.05f;
    xBirdGimbal->setLocalEulerAngles({birdAngle, 0.0f, 0.0f});
}

TB_REGISTER_COMPONENT(PlayerModelController);

}  // namespace tb::game

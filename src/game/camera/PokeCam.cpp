/*
 * Moves the camera rig in answer to events: aiming and shooting swap what the rig follows, and
 * wall triggers turn it. LateUpdate eases the rig's position towards the target, while tweens
 * handle its rotation and the child camera's local position. Init does the subscribing, so the
 * handlers hear nothing before it runs, and OnDestroy undoes it. In preview LateUpdate stands
 * aside and a coroutine spins the rig instead.
 */
#include "game/camera/PokeCam.h"

#include <stdexcept>

#include "game/camera/WallController.h"
#include "game/camera/WallTrigger.h"
#include "game/climber/NewPlayer.h"
#include "game/core/KelMath.h"
#include "game/level_objects/LevelHandler.h"
#include "game/effects/AudioManager.h"
#include "game/level_objects/GoalScript.h"
#include "platform/anim/Tween.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace tb::game {

void PokeCam::Reflect(TypeBuilder<PokeCam>& t) {
    t.Field("videoFormatZoom", &PokeCam::videoFormatZoom)
        .Field("camSpeed", &PokeCam::camSpeed)
        .Field("Camera", &PokeCam::Camera)
        .Field("cameraDirection", &PokeCam::cameraDirection)
        .Field("camState", &PokeCam::camState)
        .Field("maxAimMove", &PokeCam::maxAimMove)
        .Field("positionOffset", &PokeCam::positionOffset)
        .Field("swoshfx", &PokeCam::swoshfx)
        .Field("rotateSpeed", &PokeCam::rotateSpeed)
        .Field("isPreview", &PokeCam::isPreview)
        .Field("closeUpPosition", &PokeCam::closeUpPosition)
        .Field("closeUpTime", &PokeCam::closeUpTime);
}

void PokeCam::Awake() {
    if (!instance.present()) instance = this;
    // CloseUp and the preview both overwrite the camera's local position, so the scene's value is
    // saved on waking.
    if (Camera) playCameraPosition_ = Camera->transform()->localPosition();
}

void PokeCam::Init() {
    NewPlayer::OnEnteredNewWall.Subscribe(this, &PokeCam::EnteredNewWall);
    NewPlayer::OnUpdateAiming.Subscribe(this, &PokeCam::UpdateAimingCamera);
    NewPlayer::OnUpdateShoot.Subscribe(this, &PokeCam::UpdateFollowPlayer);
    WallTrigger::OnEnterWallTrigger.Subscribe(this, &PokeCam::UpdateRotation);
}

void PokeCam::OnDestroy() {
    NewPlayer::OnUpdateAiming.Unsubscribe(this, &PokeCam::UpdateAimingCamera);
    NewPlayer::OnUpdateShoot.Unsubscribe(this, &PokeCam::UpdateFollowPlayer);
    WallTrigger::OnEnterWallTrigger.Unsubscribe(this, &PokeCam::UpdateRotation);
    // The rig goes with its scene; a listener left behind would call into freed memory
    // when the next scene's bird changes wall.
    NewPlayer::OnEnteredNewWall.Unsubscribe(this, &PokeCam::EnteredNewWall);
    // A second rig never claimed `instance`, so its end must not clear the first one's claim.
    if (instance == this) instance = nullptr;
}

void PokeCam::Setup() { SetStartCamPosition(); }

void PokeCam::SetStartCamPosition() {
    if (isPreview) return SetLevelRotationCam();
    // A spin left running would overwrite the front-facing rotation on its next frame.
    if (rotateRoutine_) StopCoroutine(rotateRoutine_);
    rotateRoutine_ = {};
    cameraDirection = CameraDirection::Front;
    transform()->setRotation(Quaternion::Euler(0, 0, 0));
    if (Camera) {
        // An unfinished CloseUp would otherwise go on pulling the camera away from the restored
        // position.
        Tween::Kill(Camera->transform());
        Camera->transform()->setLocalPosition(playCameraPosition_);
    }
    if (NewPlayer::instance) target = NewPlayer::instance->gameObject();
}

void PokeCam::CloseUp() {
    if (!Camera) return;
    Tween::Kill(Camera->transform());
    Tween::LocalMove(Camera->transform(), closeUpPosition, closeUpTime).SetEase(Ease::OutCubic);
}

void PokeCam::LateUpdate() {
    if (!target || isPreview) return;
    // The clamp keeps a long frame from overshooting. At camSpeed 4, a frame of 1/60 s covers
    // about 6.7% of the remaining gap, and one of 0.25 s or more covers all of it.
    const float t = Mathf::Clamp(camSpeed * Time::deltaTime(), 0.0f, 1.0f);
    const Vector3 goal = target->transform()->position() + positionOffset;
    const Vector3 p = transform()->position();
    Vector3 next = p + (goal - p) * t;
    // The floor applies to the eased result, not the goal: with an offset of 2, a target below
    // height 6 has its goal under the floor.
    next.y = Mathf::Max(next.y, 8.0f);
    transform()->setPosition(next);
}

void PokeCam::EnteredNewWall(WallController* wallController) { currentWallFocus = wallController; }

void PokeCam::UpdateAimingCamera(Vector3 dir, float) {
    camState = CamState::Aiming;
    NewPlayer* bird = NewPlayer::instance;
    if (!bird || !bird->aimingTarget) return;
    GameObject* focus = bird->aimingTarget.get();
    if (target.get() != focus) target = focus;
    isPlayerAiming = true;
    // The pull's length counts twice, once in dir and once in the factor, so short pulls move the
    // view little: with maxAimMove 5, length 0.5 shifts it 1.25 units and length 1 shifts it 5.
    focus->transform()->setPosition(bird->transform()->position() + dir * (Mathf::Min(dir.magnitude(), 1.0f) * maxAimMove));
}

void PokeCam::UpdateFollowPlayer(Vector3, float) {
    camState = CamState::Following;
    NewPlayer* bird = NewPlayer::instance;
    if (!bird || !bird->aimingTarget) return;
    Ref<GameObject> focus = bird->aimingTarget;
    Ref<GameObject> birdObject = bird->gameObject();
    Ref<PokeCam> self = this;
    // The rig keeps following the aiming target while that slides back to its local origin, and
    // changes to the bird only at the end, so the goal does not jump. The callback tests its
    // references because the bird or the rig may go within the half second.
    Tween::LocalMove(focus->transform(), Vector3::zero(), 0.5f).OnComplete([focus, birdObject, self] {
        if (focus) focus->transform()->setLocalPosition(Vector3::zero());
        if (self && birdObject) self->target = birdObject;
    });
}

void PokeCam::UpdateRotation(WallTrigger* wallTrigger) {
    // Entering another trigger of the same side neither replays the sound nor restarts the turn.
    if (cameraDirection == wallTrigger->CameraDirection()) return;
    if (AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(swoshfx, wallTrigger->transform());
    cameraDirection = wallTrigger->CameraDirection();
    DoRotateCamera(GetEulerByRotation(cameraDirection));
}

void PokeCam::DoRotateCamera(int yaw) {
    Tween::Rotate(transform(), Vector3(0.0f, static_cast<float>(yaw), 0.0f), 0.5f).SetEase(Ease::OutSine);
}

int PokeCam::GetEulerByRotation(CameraDirection direction) {
    switch (direction) {
        case CameraDirection::Front: return 0;
        case CameraDirection::Right: return -90;
        case CameraDirection::Back: return 180;
        case CameraDirection::Left: return 90;
    }
    // The switch covers all four sides, so this is reached only by a number outside 0 to 3 stored
    // in the enum.
    throw std::out_of_range("cameraDirection");
}

// Ends the spin and turns from wherever it stopped to the current side's yaw. It leaves isPreview
// as it is, and that is the flag LateUpdate tests.
void PokeCam::SetPlayCamera() {
    if (rotateRoutine_) StopCoroutine(rotateRoutine_);
    rotateRoutine_ = {};
    isPreviewCam = false;
    DoRotateCamera(GetEulerByRotation(cameraDirection));
}

void PokeCam::SetLevelRotationCam() {
    LevelHandler* level = LevelHandler::LoadedLevel;
    GoalScript* goal = level ? level->Goal() : nullptr;
    const Vector3 g = goal ? goal->transform()->position() : Vector3::zero();
    // Without a goal both distances are zero. A goal at (0, 20, 4) puts the rig at (0, 10, 2) and
    // the camera 20 units back from it.
    transform()->setPosition(g * 0.5f);
    isPreviewCam = true;
    // Two spins running at once would both advance `angle` and double the speed.
    if (rotateRoutine_) StopCoroutine(rotateRoutine_);
    if (Camera) Camera->transform()->setLocalPosition({0.0f, 0.0f, -Mathf::Abs(g.y)});
    rotateRoutine_ = StartCoroutine(RotatingIdle_CO(), "RotatingIdle_CO");
}

Routine PokeCam::RotatingIdle_CO() {
    for (;;) {
        // `angle` is a member, so a restarted spin goes on from where the last one stopped. At
        // rotateSpeed 10 a full turn takes 36 seconds.
        angle = KelMath::FixAngle(angle + rotateSpeed * Time::deltaTime());
        transform()->setRotation(Quaternion::Euler(0.0f, angle, 0.0f));
        co_await NextFrame{};
    }
}

TB_REGISTER_COMPONENT(PokeCam);

}  // namespace tb::game

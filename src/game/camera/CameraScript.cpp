/*
 * Moves the rig each LateUpdate toward pos, a point that tracks target, while the player's aim and
 * shoot events decide what target is. Aiming hands it to the marker; a shot hands it back to the
 * player once the marker has glided home. Shake works apart from this: it writes the camera's
 * local position, while following writes the rig's world position. Init subscribes the handlers
 * and takes the camera's rest position, which each shake returns to.
 */
#include "game/camera/CameraScript.h"

#include "game/climber/Player.h"
#include "game/core/KelGameGlobals.h"
#include "game/core/KelLerp.h"
#include "game/core/KelRandom.h"
#include "game/level_objects/LevelHandler.h"
#include "platform/anim/Tween.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace tb::game {
namespace {

// Closer than this to its target, the smoothed point simply lands on it.
constexpr float kSnapDistance = 0.1f;
constexpr float kShakeTime = 0.5f;
constexpr float kGlideBackTime = 0.5f;

}  // namespace

void CameraScript::Reflect(TypeBuilder<CameraScript>& t) {
    t.Field("offset", &CameraScript::offset)
        .Field("cam", &CameraScript::cam)
        .Field("camPos", &CameraScript::camPos)
        .Field("aimingTransform", &CameraScript::aimingTransform)
        .Field("maxAimMove", &CameraScript::maxAimMove)
        .Field("aimFollowSpeed", &CameraScript::aimFollowSpeed)
        .Field("followSpeed", &CameraScript::followSpeed)
        .Field("target", &CameraScript::target)
        .Field("xClamp", &CameraScript::xClamp)
        .Method("Init", &CameraScript::Init);
}

void CameraScript::Awake() { instance = this; }

void CameraScript::OnDestroy() {
    if (subscribed_) {
        Player::OnUpdateAiming.Unsubscribe(this, &CameraScript::OnAiming);
        Player::OnUpdateShoot.Unsubscribe(this, &CameraScript::OnShoot);
        subscribed_ = false;
    }
    // Cleared only if it still points here, so a rig that has since taken over stays registered.
    if (instance.peek() == this) instance = nullptr;
}

Transform* CameraScript::CamTransform() const { return cam ? cam->transform() : nullptr; }

void CameraScript::Init() {
    camDist = 32.0f;
    if (Transform* c = CamTransform()) camPos = currentcamPos = c->localPosition();
    // A second Init must not make the handlers run twice per event.
    Player::OnUpdateAiming.Unsubscribe(this, &CameraScript::OnAiming);
    Player::OnUpdateShoot.Unsubscribe(this, &CameraScript::OnShoot);
    Player::OnUpdateAiming.Subscribe(this, &CameraScript::OnAiming);
    Player::OnUpdateShoot.Subscribe(this, &CameraScript::OnShoot);
    subscribed_ = true;
    if (Player* player = Player::instance.peek()) {
        target = player->transform();
        if (player->aimingTarget) aimingTransform = player->aimingTarget->transform();
        pos = player->transform()->position();
    }
}

// With maxAimMove 10, a dir of length 0.5 puts the marker 2.5 from the player, length 1 puts it 10
// away and length 2 puts it 20 away.
void CameraScript::OnAiming(Vector3 dir, float) {
    camState = CamState::Aiming;
    target = aimingTransform.get();
    isPlayerAiming = true;
    Player* player = Player::instance.peek();
    if (!player || !aimingTransform) return;
    // The reach grows with the aim up to its full length; the direction keeps its length.
    aimingTransform->setPosition(player->transform()->position() +
                                 dir * (Mathf::Min(dir.magnitude(), 1.0f) * maxAimMove));
}

// The follow speed changes at once, but target stays on the marker during the glide, so the rig
// follows it back. Without a marker, target is left as it is.
void CameraScript::OnShoot(Vector3, float) {
    camState = CamState::Following;
    if (!aimingTransform) return;
    // The callback runs when the glide is over, so it keeps its own reference and checks it again
    // before use.
    Ref<Transform> marker = aimingTransform;
    Tween::LocalMove(marker.get(), Vector3::zero(), kGlideBackTime).OnComplete([this, marker] {
        if (marker) marker->setLocalPosition(Vector3::zero());
        if (Player* player = Player::instance.peek()) target = player->transform();
    });
}

void CameraScript::LateUpdate() {
    if (!target) return;
    if (Player* player = Player::instance.peek(); player && player->isPlayerDead()) return;
    const Vector3 t = target->position();
    // From a distance of 0.1 up, k is 1 and pos lands on the target; at 0.05 it is 0.75 and at 0
    // it is 0.5.
    const float k = Mathf::Min((Vector3::Distance(pos, t) + kSnapDistance) / (2.0f * kSnapDistance), 1.0f);
    pos = pos * (1.0f - k) + t * k;
    // At speed 10 and 1/60 s a frame, the rig covers a sixth of the gap. The clamp keeps a long
    // frame from overshooting pos.
    const float f = Mathf::Clamp01(Time::deltaTime() * GetSpeed());
    const Vector3 current = transform()->position();
    Vector3 next = offset + (current + (pos - current) * f);
    // The clamp holds the smoothed point, after this frame's rig position came from it.
    pos.x = Mathf::Clamp(pos.x, -xClamp, xClamp);
    LevelHandler* level = LevelHandler::LoadedLevel;
    // Applied last, so neither the offset nor the follow step can take the rig below the dead
    // zone.
    if (level && level->useDownDeadZone && level->downDeadZone)
        next.y = Mathf::Max(next.y, level->downDeadZone->transform()->position().y);
    transform()->setPosition(next);
}

void CameraScript::Shake(Vector3 dir) {
    if (KelGameGlobals::cameraShake == 0.0f) return;
    // Two routines would fight over the camera's position. The new one starts from currentcamPos,
    // wherever the stopped one had brought it.
    StopCoroutine("ShakeRoutine");
    StartCoroutine(ShakeRoutine(dir), "ShakeRoutine");
}

Routine CameraScript::ShakeRoutine(Vector3 dir) {
    const float s = KelGameGlobals::cameraShake;
    // A dir of length 2 at shake setting 1 gives 0.1 of jitter per axis, on top of the full knock
    // along dir.
    const float m = dir.magnitude() * 0.05f * s;
    // Each of the three is -1 or 0: the upper bound is left out.
    const float a = KelRandom::Range(-1, 1, false);
    const float b = KelRandom::Range(-1, 1, false);
    const float c = KelRandom::Range(-1, 1, false);
    const Vector3 start = currentcamPos + dir * s + transform()->right() * (a * m) + transform()->up() * (b * m) +
                          transform()->forward() * (c * m);
    // Ending at the rest position, not where the shake began, keeps repeated shakes from adding up
    // to a drift.
    const Vector3 end = camPos;
    float t = 0.0f;
    while (t < 1.0f) {
        t = Mathf::Min(t + Time::deltaTime() / kShakeTime, 1.0f);
        currentcamPos = KelLerp::EaseOutBounce(start, end, t, 1.0f);
        if (Transform* camT = CamTransform()) camT->setLocalPosition(currentcamPos);
        if (t < 1.0f) co_await NextFrame{};
    }
    if (Transform* camT = CamTransform()) camT->setLocalPosition(end);
}

TB_REGISTER_COMPONENT(CameraScript);

}  // namespace tb::game

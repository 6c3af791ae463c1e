#pragma once
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/ServiceHandle.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
class Camera;
}

namespace tb::game {

// The camera rig of the earlier climber (and the arena): follows a point with a lag that
// does not depend on the frame rate, runs ahead to an aiming marker while the player
// aims, glides back after the shot, and can knock the camera inside it.
class CameraScript : public Component {
public:
    enum class CamState : int { Following = 0, Aiming = 1 };

    static inline ServiceHandle<CameraScript> instance{"CameraScript (the climber camera)", "camera work is skipped"};

    Vector3 offset{};
    Ref<tb::Camera> cam;
    Vector3 camPos{0.0f, 15.0f, -20.0f};
    Vector3 currentcamPos{};
    Ref<Transform> aimingTransform;
    float maxAimMove = 10.0f;
    // Kept from the design; the rig's logic reads none of them.
    float angle = 0.0f, newAngle = 0.0f, turn = 0.0f;
    float aimFollowSpeed = 10.0f;
    float followSpeed = 10.0f;
    float camDist = 0.0f;
    Ref<Transform> target;
    bool isPlayerAiming = false;
    Vector3 pos{};
    float xClamp = 0.0f;
    CamState camState = CamState::Following;

    // Ties the rig to the scene's player, once the level stands.
    void Init();
    float GetSpeed() const { return camState == CamState::Aiming ? aimFollowSpeed : followSpeed; }
    // Knocks the camera along `dir`, scaled by the player's shake setting.
    void Shake(Vector3 dir);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<CameraScript>& t);

private:
    void OnAiming(Vector3 dir, float tension);
    void OnShoot(Vector3 dir, float tension);
    Routine ShakeRoutine(Vector3 dir);
    Transform* CamTransform() const;

    bool subscribed_ = false;
};

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::CameraScript::CamState, "Following", "Aiming");

#pragma once
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/ServiceHandle.h"

namespace tb {
class Camera;
}

namespace tb::game {

class SoundEffect;
class WallController;
class WallTrigger;

// The camera rig: follows the bird (never below height 8), swings ahead of it while the
// player aims, and turns a quarter round the tower when the bird enters a wall trigger
// of another side. The camera itself is a child placed in the scene.
class PokeCam : public Component {
public:
    enum class CamState : int { Following = 0, Aiming = 1 };
    enum class CameraDirection : int { Front = 0, Right = 1, Back = 2, Left = 3 };

    // The first rig created; a second one leaves it in place.
    static inline ServiceHandle<PokeCam> instance{"PokeCam (the tower camera)", "camera work is skipped"};

    float videoFormatZoom = -12.0f;
    float camSpeed = 4.0f;
    Ref<tb::Camera> Camera;
    Ref<GameObject> target;
    Ref<WallController> currentWallFocus;
    CameraDirection cameraDirection = CameraDirection::Front;
    CamState camState = CamState::Following;
    bool isPlayerAiming = false;
    float maxAimMove = 5.0f;
    Vector3 positionOffset{0.0f, 2.0f, -14.0f};
    SoundEffect* swoshfx = nullptr;
    float rotateSpeed = 10.0f;
    float angle = 0.0f;
    bool isPreviewCam = false;
    bool isPreview = false;
    // The goal's celebration: the camera's place on the rig for a close look at the
    // baby bird's dance, and how long it takes to get there. Its view keeps its angle.
    Vector3 closeUpPosition{0.0f, 1.0f, -7.5f};
    float closeUpTime = 0.5f;

    // Called by the state machine at its first start, after the first level is built.
    void Init();
    // Called by the level loader after it created the bird: back to the start view.
    void Setup();
    void DoRotateCamera(int yaw);
    void SetPlayCamera();
    void SetLevelRotationCam();
    void UpdateFollowTarget(GameObject* newTarget) { target = newTarget; }
    // Moves the camera in along its view to `closeUpPosition`; the next level's start
    // puts it back where the scene placed it.
    void CloseUp();
    static int GetEulerByRotation(CameraDirection direction);

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<PokeCam>& t);

private:
    void EnteredNewWall(WallController* wallController);
    void UpdateAimingCamera(Vector3 dir, float tension);
    void UpdateFollowPlayer(Vector3 dir, float tension);
    void UpdateRotation(WallTrigger* wallTrigger);
    void SetStartCamPosition();
    Routine RotatingIdle_CO();

    Coroutine rotateRoutine_;
    // Where the scene placed the camera on the rig, for the start of each level.
    Vector3 playCameraPosition_;
};

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::PokeCam::CamState, "Following", "Aiming");
TB_ENUM_NAMES(tb::game::PokeCam::CameraDirection, "Front", "Right", "Back", "Left");

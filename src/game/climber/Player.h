#pragma once
#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/ServiceHandle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"

namespace tb {
class Animator;
class Collider;
class Material;
class MeshRenderer;
struct RaycastHit;
}  // namespace tb

namespace tb::game {

class KelJoystick;
class WallController;

// The earlier climbing bird, kept beside NewPlayer for scenes that place it: it works in
// the plane of the screen (aims with the raw drag, flings in x-y) and clings by hanging
// its "Climb Target" marker on the face it pokes, so it rides along with moving faces.
// The arena-era camera (CameraScript) and LevelHandler's dead zones listen to it.
class Player : public Component {
public:
    enum class State : int { Climbing = 0, Jumping = 1, Cornering = 2 };
    using PlayerAiming = Event<Vector3, float>;

    static inline ServiceHandle<Player> instance{"Player (the earlier climber)", "what follows it is skipped"};
    static inline PlayerAiming OnUpdateAiming;
    static inline PlayerAiming OnUpdateShoot;
    static inline Event<WallController*> OnEnteredNewWall;

    Ref<GameObject> aimingTarget;
    Material* failMaterial = nullptr;
    Material* baseMaterial = nullptr;
    Material* invisibleMaterial = nullptr;
    Material* beakMaterial = nullptr;
    Ref<GameObject> rotationPivot;
    // The bird's look; material slot 1 holds the beak.
    Ref<MeshRenderer> skinnedMeshRenderer;
    Ref<Rigidbody> rigidbody;
    Ref<GameObject> model;
    Ref<Animator> animator;
    Ref<GameObject> rayCastPos;
    float minForce = 6.0f;
    float maxForce = 20.0f;
    // Kept from the design; nothing reads them.
    float minSpin = 0.0f, maxSpin = 0.0f, rotationSpeed = 8.0f, maxModelTension = 3.0f;
    LayerMask climbableLayer;
    LayerMask nonClimbableLayer;
    Vector3 mountedPos{};
    float gravityForce = 9.81f;
    Ref<WallController> lastMountedWall;

    State _state() const { return state_; }
    void set_state(State s) { state_ = s; }
    GameObject* climbTarget() const { return climbTarget_.get(); }
    tb::Collider* collider() const { return collider_.get(); }
    bool isPlayerDead() const { return isPlayerDead_; }
    Vector2 aimingDirection() const { return aimingDirection_; }
    bool failedMountRunning() const { return static_cast<bool>(failedMountRoutine_); }

    void UpdateMountedPos(Vector3 pos) { mountedPos = pos; }
    // The release frame of the shoot animation: the bird rolls up into its ball.
    void ShootEvent();
    void PlayerDead() { isPlayerDead_ = true; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    static void Reflect(TypeBuilder<Player>& t);

private:
    void ToggleBallBird(bool show);
    void ToggleBeak(bool show);
    void SetSkinMaterial(Material* m);
    bool CanClimb();
    Vector3 CastOrigin() const;
    void JoystickDown();
    void JoystickDrag(Vector2 axis);
    void JoystickUp();
    void OnStartLevel();
    Routine WallMountRoutine();
    void ClingTo(const RaycastHit& hit);
    Routine FailedMount_CO();
    Routine RotateRoutine_CO();

    Ref<KelJoystick> joystick_;
    Ref<tb::Collider> collider_;
    Ref<GameObject> climbTarget_;
    State state_ = State::Climbing;
    Vector2 aimingDirection_{};
    Coroutine failedMountRoutine_;
    Coroutine rotationRoutine_;
    bool isPlayerDead_ = false;
    bool subscribed_ = false;
    // The finger now down pressed while the bird was not clinging: a tap, not an aim.
    bool tapPressed_ = false;
    // The finger now down started the round ("tap to play" on the menu): let go without
    // an aim, it is that tap ending, not a drop off the first face.
    bool startPressed_ = false;
};

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::Player::State, "Climbing", "Jumping", "Cornering");

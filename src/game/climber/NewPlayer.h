#pragma once
#include "game/effects/SoundEffect.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/ServiceHandle.h"
#include "platform/core/ShapeWatch.h"

namespace tb {
class AudioSource;
class Material;
class MeshRenderer;
class TrailRenderer;
struct RaycastHit;
}  // namespace tb

namespace tb::game {

class EggFollower;
class KelJoystick;
class PlayerModelController;
class PlayerTailController;
class WallController;

// The bird the player steers. Physically a ball: it clings to a tower face (kinematic,
// pinned half a unit in front of it) or flies (dynamic, steered around the tower's axis
// and pulled towards it). Its look is the separate model of PlayerModelController.
class NewPlayer : public Component {
public:
    enum class State : int { Climbing = 0, Jumping = 1 };
    using PlayerAiming = Event<Vector3, float>;

    static inline ServiceHandle<NewPlayer> instance{"NewPlayer (the bird)", "what follows the bird is skipped"};
    static inline PlayerAiming OnUpdateAiming;
    static inline PlayerAiming OnUpdateShoot;
    static inline Event<WallController*> OnEnteredNewWall;

    bool debugMode = true;
    Ref<PlayerModelController> playerModelController;
    float minForce = 6.0f;
    float maxForce = 20.0f;
    LayerMask climbableLayer;
    LayerMask nonClimbableLayer;
    LayerMask wallLayers;
    Ref<GameObject> aimingTarget;
    float gravityForce = 9.81f;
    Material* debugMat = nullptr;
    Ref<PlayerTailController> tailController;
    SoundEffect* bendingSound = nullptr;
    SoundEffect* flingEffect = nullptr;
    SoundEffect* wallHit = nullptr;
    SoundEffect* metalClonk = nullptr;
    SoundEffect* wallPoke = nullptr;
    SoundEffect* spikeDeath2 = nullptr;
    SoundEffect* spikeDeath = nullptr;
    SoundEffect* fallDeath = nullptr;
    Ref<TrailRenderer> trailRenderer;
    float dragDist = 2.5f;
    LayerMask collidingWallLayer;

    // Fixed: how far in front of a face the bird clings.
    static constexpr float ballWallOffset = 0.5f;
    // How far ahead (+z) of where it is created the bird finds the face it starts on; a
    // level is playable exactly when its start has a climbable face within this reach.
    static constexpr float startWallReach = 100.0f;

    Rigidbody* rigidbody() const { return body_.get(); }
    bool isPlayerActive() const { return isPlayerActive_; }
    Vector3 lastContactNormal() const { return lastContactNormal_; }
    State _state() const { return state_; }
    void set_state(State s);
    WallController* lastMountedWall() const { return lastMountedWall_.get(); }
    void setLastMountedWall(WallController* wall);
    Vector3 aimingDirection() const { return aimingDirection_; }
    Vector3 climbPos() const { return climbPos_; }
    bool failedMountRunning() const { return static_cast<bool>(failedMountRoutine_); }
    // Whether a tap now would make the flying bird cling, asked without changing
    // anything: the same casts the tap makes. For tools that plan taps (the level bot).
    bool WouldMount() const;

    void Setup();
    void SetStartWall();
    void AddEggToPlayer(EggFollower* eggFollower);
    void OnPlayerDead();
    void TogglePlayerActive(bool active) { isPlayerActive_ = active; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    static void Reflect(TypeBuilder<NewPlayer>& t);

private:
    void JoystickDown();
    void JoystickDrag(Vector2 axis);
    void JoystickUp();
    void UpdateContactNormal();
    bool CanClimb();
    bool IsWallAhead();
    bool TakeWallFrom(bool hit, const RaycastHit& info);
    void Steer();
    void WallMount();
    Routine FailedMount_CO();
    Vector3 GetCamRelativeInput(Vector2 input) const;
    Vector3 DirectionToWall() const;
    void ShowDebugMaterial(bool nearFace);

    Ref<Rigidbody> body_;
    Ref<MeshRenderer> meshRenderer_;
    Material* baseMat_ = nullptr;
    Ref<AudioSource> bendingSoundSource_;
    Ref<KelJoystick> joystick_;
    Ref<WallController> lastMountedWall_;
    // The wall controller of the collider the last wall ray met: the rays meet the same
    // face frame after frame, and the lookup is asked again only when some object's
    // components or parent changed.
    const Collider* wallRayCollider_ = nullptr;
    WallController* wallRayController_ = nullptr;
    ShapeWatch wallRayShape_;
    State state_ = State::Climbing;
    Vector3 climbPos_{};
    Vector3 lastContactNormal_{};
    Vector3 aimingDirection_{};
    Coroutine failedMountRoutine_;
    bool isPlayerActive_ = false;
    bool playerSetup_ = false;
    bool dead_ = false;
};

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::NewPlayer::State, "Climbing", "Jumping");

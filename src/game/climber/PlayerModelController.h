#pragma once
#include <functional>

#include "platform/anim/Animator.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

class NewPlayer;

// The bird the player sees: kept at the ball's position, facing into the wall, showing
// either the clinging bird or the rolled-up ball. Each look hangs from two nested pivots:
// the outer turns about z, the inner about x.
class PlayerModelController : public Component {
public:
    enum class ModelState : int { Bird = 0, Ball = 1 };

    std::function<void()> shootAction;
    Ref<NewPlayer> player;
    LayerMask layermask;
    Ref<Animator> _animator;
    Ref<GameObject> pokeyBird;
    Ref<GameObject> ballBird;
    Ref<Transform> zBallGimbal, xBallGimbal;
    Ref<Transform> zBirdGimbal, xBirdGimbal;
    bool isMounting = false;
    Ref<Transform> birdRayPos;
    float birdAngle = 0.0f;
    bool overrideRotation = false;

    ModelState modelState() const { return modelState_; }

    void AttachPlayer(NewPlayer* newPlayer);
    void SetAnimatorFloat(int hash, float value);
    void SetAnimatorTrigger(int hash);
    void SetAnimatorBool(int hash, bool value);
    void UpdateJumpRotation(float angle);
    void DoFlingShot();
    void SetBallState();
    void SetBirdState();
    void TestSetRot();
    void DoWallMount();
    // The release frame of the shoot animation.
    void OnShot();
    void CheckWallCollision();

    // The shortest signed turn from one angle to another, in degrees.
    static float ShortestTurn(float from, float to);

    void Update() override;
    void FixedUpdate() override;

    static void Reflect(TypeBuilder<PlayerModelController>& t);

private:
    void setModelState(ModelState s);
    void RollBall();
    Routine MountRoutine();

    ModelState modelState_ = ModelState::Bird;
    Coroutine mountRoutine_;
    // The model faces away from the bird's wall, whose normal stays to the bit while the
    // bird keeps to one face: the last facing and its rotation, kept instead of looking
    // along it again every frame.
    Vector3 facing_{};
    Quaternion facingRotation_ = Quaternion::LookRotation(Vector3{});
};

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::PlayerModelController::ModelState, "Bird", "Ball");

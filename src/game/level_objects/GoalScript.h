#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

class NewPlayer;
class SoundEffect;

// The end of a level: a tree top where a baby bird waits. The bird that flies into the
// goal's volume is lifted straight up to the tree top and taken away, the camera turns
// to the goal, the baby bird dances and hops into place, and the level is reported
// completed. It happens once per goal.
class GoalScript : public Component {
public:
    static constexpr float kMinLaunchSpeed = 10.0f;
    static constexpr float kMaxLaunchSpeed = 60.0f;
    static constexpr float kHopTime = 0.5f;

    // Followed by the camera during the celebration.
    Ref<GameObject> camTarget;
    // The bird rises until it reaches this height.
    Ref<Transform> treeTop;
    // The baby bird, hidden until the goal is reached.
    Ref<Transform> birdTransform;
    Ref<Animator> _animator;
    SoundEffect* applause = nullptr;
    SoundEffect* levelCompleted = nullptr;

    bool triggered() const { return triggered_; }

    void Start() override;
    void OnTriggerEnter(Collider* other) override;

    static void Reflect(TypeBuilder<GoalScript>& t);

private:
    Routine Goal_CO(Ref<NewPlayer> bird);
    void FaceCamera();

    bool triggered_ = false;
};

}  // namespace tb::game

#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

class NewPlayer;

// A bug crawling to and fro between two markers on a wall, resting at each end, its
// head (local up) turned towards where it crawls in the plane it was placed in. The
// bird that flies through it eats it: the bird stops for a moment (0.05 s), then flies
// on in its old direction one unit per second faster. Its visible model is its first
// child.
class Insect : public Component {
public:
    static constexpr float kArriveDistance = 1.0f;
    static constexpr float kEatPause = 0.05f;

    Ref<Animator> animator;
    Ref<Transform> start;
    Ref<Transform> end;
    // Units per second.
    float moveSpeed = 10.0f;
    // Seconds of rest at each end.
    float waitInterval = 1.0f;

    Vector3 startPos() const { return startPos_; }
    Vector3 endPos() const { return endPos_; }
    Vector3 targetPos() const { return targetPos_; }
    bool dead() const { return dead_; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

    static void Reflect(TypeBuilder<Insect>& t);

private:
    void Crawl(float dt);
    void Rest(float dt);
    Routine Kill_CO(Ref<NewPlayer> bird);

    Vector3 startPos_{};
    Vector3 endPos_{};
    Vector3 targetPos_{};
    // The rotation it was placed with: its face's plane is this frame's x-y plane.
    Quaternion placement_ = Quaternion::identity();
    // The last heading and its turn: crawling straight at its target the insect keeps
    // its heading to the bit, and the turn is kept instead of taking its sine and cosine
    // again every frame.
    float lastHeading_ = 0.0f;
    Quaternion headingTurn_ = Quaternion::Euler(0.0f, 0.0f, 0.0f);
    bool dead_ = false;
    float wainCounter_ = 0.0f;
};

}  // namespace tb::game

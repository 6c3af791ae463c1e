/*
 * Drives the two-bone solver directly on a bare arm, then through an Animator whose handler
 * supplies the goals. The arm is two units long in all, so the expected hand and elbow positions
 * follow from plain geometry. In the last test the controller data names the bones by path, the
 * handler sets goals and weights during the frame, and the world transforms are read once the
 * frame is over.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimatorIKHandler.h"
#include "platform/anim/TwoBoneIK.h"
#include "platform/core/ComponentRegistry.h"
#include "AnimationFixture.h"

namespace tb {
namespace {

// An arm hanging straight down from the origin: upper and lower bone one unit each.
struct Arm {
    // Plain pointers into the current scene, so tests that call ResetScene build a new Arm after
    // it.
    Transform* upper;
    Transform* lower;
    Transform* hand;
    explicit Arm(Transform* parent = nullptr) {
        upper = GameObject::Create("Arm", parent)->transform();
        lower = GameObject::Create("Forearm", upper)->transform();
        // With the parent at the origin this puts the elbow at (0, -1, 0) and the hand at (0, -2,
        // 0).
        lower->setLocalPosition({0, -1, 0});
        hand = GameObject::Create("Hand", lower)->transform();
        hand->setLocalPosition({0, -1, 0});
    }
};

class InverseKinematics : public test::AnimationFixture {};

TEST_F(InverseKinematics, TheHandReachesAGoalWithinReachAndTheBonesKeepTheirLength) {
    // The goals lie about 1.41, 0.71, 1.3 and 1.91 from the shoulder, all inside the reach of 2;
    // the last leaves the arm almost straight.
    const Vector3 goals[] = {{1, -1, 0}, {0, -0.5f, 0.5f}, {-1.2f, 0.3f, 0.4f}, {0.2f, -1.9f, 0}};
    for (Vector3 goal : goals) {
        SCOPED_TRACE(testing::Message() << goal.x << ", " << goal.y << ", " << goal.z);
        engine->ResetScene();
        Arm arm;
        // A slightly bent start, as a clip would leave it.
        arm.lower->setLocalEulerAngles({10, 0, 0});
        TwoBoneIK::Solve(arm.upper, arm.lower, arm.hand, goal, 1.0f, {0, -1, 1}, 0.0f);
        EXPECT_LT(Vector3::Distance(arm.hand->position(), goal), 1e-3f);
        // Checked apart from the hand, because a solver that moved the joints instead of turning
        // them could also hit the goal.
        EXPECT_NEAR(Vector3::Distance(arm.upper->position(), arm.lower->position()), 1.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(arm.lower->position(), arm.hand->position()), 1.0f, 1e-4f);
    }
}

TEST_F(InverseKinematics, AGoalOutOfReachStretchesTheArmTowardsIt) {
    Arm arm;
    TwoBoneIK::Solve(arm.upper, arm.lower, arm.hand, {3, 0, 4}, 1.0f, {}, 0.0f);
    // The goal is 5 away, so its direction is (0.6, 0, 0.8) and the straight arm ends at (1.2, 0,
    // 1.6).
    const Vector3 dir = Vector3(3, 0, 4).normalized();
    EXPECT_LT(Vector3::Distance(arm.hand->position(), dir * 2.0f), 1e-2f);
}

TEST_F(InverseKinematics, TheElbowBendsTowardsTheHint) {
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        engine->ResetScene();
        Arm arm;
        // Half the distance to the goal is 0.6, so with unit bones the elbow stands sqrt(1 - 0.36)
        // = 0.8 off the line, on the side of the hint.
        TwoBoneIK::Solve(arm.upper, arm.lower, arm.hand, {0, -1.2f, 0}, 1.0f, {0, -0.6f, side}, 1.0f);
        EXPECT_LT(Vector3::Distance(arm.hand->position(), {0, -1.2f, 0}), 1e-3f);
        EXPECT_GT(arm.lower->position().z * side, 0.5f);
    }
}

TEST_F(InverseKinematics, AHalfWeightMovesTheHandHalfWay) {
    Arm arm;
    TwoBoneIK::Solve(arm.upper, arm.lower, arm.hand, {0, -1, 1}, 0.5f, {}, 0.0f);
    // The weight blends positions: halfway from the hand's start at (0, -2, 0) to (0, -1, 1).
    EXPECT_LT(Vector3::Distance(arm.hand->position(), {0, -1.5f, 0.5f}), 1e-3f);
}

TEST_F(InverseKinematics, LookAtTurnsTheHeadsForwardByItsWeight) {
    Transform* head = GameObject::Create("Head")->transform();
    TwoBoneIK::LookAt(head, {10, 0, 0}, 1.0f);
    EXPECT_LT(Vector3::Angle(head->forward(), Vector3::right()), 0.01f);
    // The first call left the head facing the target, so it must be turned back, or half a weight
    // would have nothing left to turn.
    head->setRotation(Quaternion::identity());
    TwoBoneIK::LookAt(head, {10, 0, 0}, 0.5f);
    EXPECT_NEAR(Vector3::Angle(head->forward(), Vector3::forward()), 45.0f, 0.01f);
}

// Pulls the right hand to a target and looks at it, as the arena's animation helper does.
class PointAt : public Component, public AnimatorIKHandler {
public:
    Ref<Transform> target;
    int calls = 0;
    // Sets the goals anew in each call, so a target moved between frames is followed. The Animator
    // must sit on the same object, and target must be set before the first frame.
    void OnAnimatorIK(int) override {
        ++calls;
        auto* a = GetComponent<Animator>();
        a->SetIKPosition(IKGoal::RightHand, target->position());
        a->SetIKPositionWeight(IKGoal::RightHand, 1.0f);
        a->SetIKHintPosition(IKHint::RightElbow, target->position() + Vector3(0, 0, 5));
        a->SetIKHintPositionWeight(IKHint::RightElbow, 1.0f);
        a->SetLookAtPosition(target->position());
        a->SetLookAtWeight(1.0f);
    }
    static void Reflect(TypeBuilder<PointAt>&) {}
};
TB_REGISTER_COMPONENT(PointAt);

TEST_F(InverseKinematics, TheAnimatorCallsItsHandlersAndSolvesTheirGoalsEveryFrame) {
    // The single key holds the forearm bent by 20 degrees about x. Paths start below the
    // Animator's own object, so they must match the names Arm gives its bones.
    Write("Anim/Pose", R"({ "type": "AnimationClip", "curves": [
        { "path": "Arm/Forearm", "property": "localEulerAngles", "keys": [[0, 20, 0, 0]] } ] })");
    Write("Anim/Fighter", R"({ "type": "AnimatorController", "ikPass": true,
        "states": [ { "name": "Idle", "clip": "Anim/Pose" } ],
        "ik": { "rightHand": { "upper": "Arm", "lower": "Arm/Forearm", "end": "Arm/Forearm/Hand" },
                "head": "Head" } })");
    GameObject* fighter = GameObject::Create("Fighter");
    Arm arm(fighter->transform());
    Transform* head = GameObject::Create("Head", fighter->transform())->transform();
    head->setLocalPosition({0, 1, 0});
    auto* a = fighter->AddComponent<Animator>();
    a->controller = Resources::Load<AnimatorController>("Anim/Fighter");
    ASSERT_NE(a->controller, nullptr);
    auto* pointer = fighter->AddComponent<PointAt>();
    Transform* target = GameObject::Create("Target")->transform();
    pointer->target = target;

    for (Vector3 at : {Vector3(1, -1, 0), Vector3(0.5f, 0, 1)}) {
        target->setPosition(at);
        engine->Frame();
        EXPECT_LT(Vector3::Distance(arm.hand->position(), at), 1e-3f);
        EXPECT_LT(Vector3::Angle(head->forward(), at - head->position()), 0.01f);
    }
    // One call per frame: the loop ran two frames.
    EXPECT_EQ(pointer->calls, 2);
}

}  // namespace
}  // namespace tb

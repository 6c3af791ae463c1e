/*
 * Checks that frames with running tweens, animators, IK, clip events and waiting routines allocate
 * nothing once warmed up. Setup and a first stretch of frames come before counting starts, so that
 * one-time allocations stay out of the result. The counters filled by callbacks and events then
 * show that the work was really done and the zero does not come from idle frames.
 */
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"

#include "platform/anim/AnimationModule.h"
#include "platform/anim/AnimatorIKHandler.h"
#include "platform/anim/Tween.h"
#include "platform/core/ComponentRegistry.h"
#include "AnimationFixture.h"

namespace tb {
namespace {

class StepCounter : public Component, public AnimatorIKHandler {
public:
    int steps = 0, values = 0;
    Ref<Transform> target;
    void OnStep() { ++steps; }
    void OnValue(int v) { values += v; }
    void OnAnimatorIK(int) override {
        auto* a = GetComponent<Animator>();
        a->SetIKPosition(IKGoal::LeftHand, target->position());
        a->SetIKPositionWeight(IKGoal::LeftHand, 1.0f);
        a->SetLookAtPosition(target->position());
        a->SetLookAtWeight(0.5f);
    }
    // The coroutine keeps its own copy of the handle while it waits. Creating a coroutine may
    // allocate, so these are started before the count.
    Routine Await(TweenHandle h) { co_await h; }
    // The names registered here are those the clip's events call, so both must change together.
    static void Reflect(TypeBuilder<StepCounter>& t) {
        t.Method("OnStep", &StepCounter::OnStep).Method("OnValue", &StepCounter::OnValue);
    }
};
TB_REGISTER_COMPONENT(StepCounter);

class NoAllocation : public test::AnimationFixture {};

TEST_F(NoAllocation, AdvancingTweensAndAnimatorsAllocatesNothing) {
    Write("Anim/Walk", R"({ "type": "AnimationClip", "length": 0.5, "loop": true,
        "curves": [ { "path": "Body", "property": "localPosition", "interpolation": "Smooth",
                      "keys": [[0, 0, 0, 0], [0.25, 0, 1, 0], [0.5, 0, 0, 0]] },
                    { "path": "Body", "property": "localRotation", "keys": [[0, 0, 0, 0, 1], [0.5, 0, 1, 0, 0]] },
                    { "path": "Flag", "property": "active", "keys": [[0, 1], [0.25, 0]] } ],
        "events": [ { "time": 0.1, "function": "OnStep" }, { "time": 0.2, "function": "OnValue", "argument": 2 } ] })");
    // Allowing B to follow itself lets later triggers start a transition even when B is already
    // playing.
    Write("Anim/Mover", R"({ "type": "AnimatorController", "ikPass": true,
        "parameters": [ { "name": "go", "type": "Trigger" } ],
        "states": [ { "name": "A", "clip": "Anim/Walk" }, { "name": "B", "clip": "Anim/Walk", "speed": 2 } ],
        "anyStateTransitions": [ { "to": "B", "conditions": [ { "parameter": "go" } ], "duration": 0.2,
                                   "canTransitionToSelf": true } ],
        "ik": { "leftHand": { "upper": "Arm", "lower": "Arm/Forearm", "end": "Arm/Forearm/Hand" },
                "head": "Body" } })");
    Transform* target = GameObject::Create("Target")->transform();
    target->setPosition({0.5f, -1, 0.5f});
    std::vector<Animator*> animators;
    std::vector<StepCounter*> counters;
    for (int i = 0; i < 20; ++i) {
        Animator* a = MakeAnimated("Anim/Mover", {"Body", "Flag", "Arm", "Arm/Forearm", "Arm/Forearm/Hand"});
        // The offsets give both arm bones a length of 1 for the IK pass to work with.
        a->transform()->Find("Arm/Forearm")->setLocalPosition({0, -1, 0});
        a->transform()->Find("Arm/Forearm/Hand")->setLocalPosition({0, -1, 0});
        auto* c = a->gameObject()->AddComponent<StepCounter>();
        // The IK handler reads the target without a check, so it must be set before the first
        // frame.
        c->target = target;
        animators.push_back(a);
        counters.push_back(c);
    }
    int completions = 0;
    for (int i = 0; i < 40; ++i) {
        Transform* t = GameObject::Create("Tweened")->transform();
        // Target yaws run from 170 to 209 degrees, on both sides of a half turn. The endless loops
        // keep these tweens busy through the whole count.
        Tween::Rotate(t, Vector3(0, 170.0f + i, 0), 0.4f).SetLoops(-1, LoopType::Yoyo);
        Tween::ScaleZ(t, 0.0f, 0.3f).SetLoops(-1);
        // Ones that end inside the measured stretch, with callbacks and waiting routines.
        TweenHandle ending =
            Tween::Move(t, {1, 2, 3}, 0.5f + 0.01f * i).SetEase(Ease::InOutBounce).OnComplete([&] { ++completions; });
        // With 40 tweens and 20 counters, each counter gets two waiting routines.
        counters[static_cast<size_t>(i) % counters.size()]->StartCoroutine(
            counters[static_cast<size_t>(i) % counters.size()]->Await(ending));
    }
    engine->RunFrames(30);  // first use: controllers bound, pools sized, events looked up once

    test::CountAllocations::Start();
    for (int frame = 0; frame < 120; ++frame) {
        // Triggers fire in frames 0, 20, 40 and so on up to 100, six times, so transitions start
        // again and again while counting.
        if (frame % 20 == 0)
            for (Animator* a : animators) a->SetTrigger("go");
        engine->Frame();
    }
    // Counting stops before the expectations, whose own allocations would otherwise be included.
    const long allocations = test::CountAllocations::Stop();

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(completions, 40);
    EXPECT_GT(counters[0]->steps, 5);
    // Each OnValue event adds 2, so a sum above 10 means at least six of them ran.
    EXPECT_GT(counters[0]->values, 10);
}

}  // namespace
}  // namespace tb

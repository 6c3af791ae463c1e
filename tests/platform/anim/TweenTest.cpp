/*
 * Starts tweens on transforms, steps the engine by whole frames and checks both the values reached
 * and the frame in which callbacks and waiting routines ran. Tween calls return a handle whose
 * setters chain, and the tween runs on whether or not the handle is kept. Several tests compare
 * absolute frame numbers, so their tweens must start before the first frame. The last test adds
 * modules of its own to cover the moment when the first tween brings the animation module into
 * being.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/AnimationModule.h"
#include "platform/anim/Tween.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace tb {
namespace {

// Waits on tweens from routines and notes when it resumed.
class TweenWaiter : public Component {
public:
    // Stays at -1 until the routine has resumed, so a test can tell waiting from resumed.
    int resumedFrame = -1;
    Vector3 positionWhenResumed;

    // The handle is taken by value because the coroutine outlives the call. The position is read
    // on resuming, which shows whether the tween had already written its end value; that works
    // only if this component sits on the tweened object.
    Routine WaitFor(TweenHandle tween) {
        co_await tween;
        resumedFrame = Time::frameCount();
        positionWhenResumed = transform()->localPosition();
    }
    static void Reflect(TypeBuilder<TweenWaiter>&) {}
};
TB_REGISTER_COMPONENT(TweenWaiter);

class Tweens : public test::EngineFixture {
protected:
    Transform* Make(const char* name = "T", Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->transform();
    }
    // Frames of 1/60 s: a 0.5 s tween started before frame 1 lands in frame 30.
    static constexpr int kHalfSecond = 30;
};

TEST_F(Tweens, EveryKindLandsExactlyOnItsTargetAtTheDuration) {
    // Moves and scales must match exactly, while rotations are compared by angle, since rounding
    // or a flipped quaternion sign can describe the same turn. Start functions take the transform
    // because a new one is made for each case.
    struct Case {
        const char* name;
        std::function<TweenHandle(Transform*)> start;
        std::function<bool(Transform*)> atTarget;
    } cases[] = {
        {"Move", [](Transform* t) { return Tween::Move(t, {4, -5, 6}, 0.5f); },
         [](Transform* t) { return t->position() == Vector3(4, -5, 6); }},
        {"LocalMove", [](Transform* t) { return Tween::LocalMove(t, {0, 0, 0}, 0.5f); },
         [](Transform* t) { return t->localPosition() == Vector3(0, 0, 0); }},
        {"Scale", [](Transform* t) { return Tween::Scale(t, Vector3(1, 3, 0.5f), 0.5f); },
         [](Transform* t) { return t->localScale() == Vector3(1, 3, 0.5f); }},
        {"Scale uniform", [](Transform* t) { return Tween::Scale(t, 0.01f, 0.5f); },
         [](Transform* t) { return t->localScale() == Vector3(0.01f, 0.01f, 0.01f); }},
        // One axis only: the other two keep what they had.
        {"ScaleZ", [](Transform* t) { return Tween::ScaleZ(t, 0.0f, 0.5f); },
         [](Transform* t) { return t->localScale() == Vector3(2, 2, 0); }},
        {"LocalRotate", [](Transform* t) { return Tween::LocalRotate(t, Vector3(0, 0, 0), 0.5f); },
         [](Transform* t) { return Quaternion::Angle(t->localRotation(), Quaternion::identity()) < 1e-3f; }},
        {"Rotate", [](Transform* t) { return Tween::Rotate(t, Vector3(0, -90, 45), 0.5f); },
         [](Transform* t) { return Quaternion::Angle(t->rotation(), Quaternion::Euler(0, -90, 45)) < 1e-3f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ResetScene();
        Transform* parent = Make("Parent");
        // The offset tells world from local space: Move to (4, -5, 6) must end at local (-6, -5,
        // 6), so a mix-up of the two would fail.
        parent->setPosition({10, 0, 0});
        Transform* t = Make("T", parent);
        t->setLocalPosition({1, 2, 3});
        t->setLocalScale({2, 2, 2});
        // This start pose differs from the target of each case, so none can pass without moving.
        t->setLocalEulerAngles({10, 20, 30});
        // Linear, so that a frame early is a thirtieth of the way short.
        TweenHandle h = c.start(t).SetEase(Ease::Linear);
        engine->RunFrames(kHalfSecond - 1);
        EXPECT_FALSE(c.atTarget(t)) << "arrived a frame early";
        EXPECT_TRUE(h.active());
        engine->Frame();
        EXPECT_TRUE(c.atTarget(t));
        // The handle goes inactive in the very frame of arrival, not one later.
        EXPECT_FALSE(h.active());
    }
}

TEST_F(Tweens, TheEaseShapesTheWayAndOutQuadIsTheDefault) {
    // The last field is the eased share of the way after 0.25 s. OutQuad gives 1 - 0.5 * 0.5 =
    // 0.75, so x is 6 of 8; OutQuint gives 7.75.
    struct Case {
        const char* name;
        std::function<void(TweenHandle)> configure;
        float halfway;
    } cases[] = {
        {"default", [](TweenHandle) {}, 0.75f},
        {"Linear", [](TweenHandle h) { h.SetEase(Ease::Linear); }, 0.5f},
        {"OutQuint", [](TweenHandle h) { h.SetEase(Ease::OutQuint); }, 0.96875f},
        {"InOutBounce", [](TweenHandle h) { h.SetEase(Ease::InOutBounce); }, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ResetScene();
        Transform* t = Make();
        // The function gets a copy of the handle, which is then dropped: the ease belongs to the
        // tween behind it.
        c.configure(Tween::LocalMove(t, {8, 0, 0}, 0.5f));
        engine->RunFrames(kHalfSecond / 2);
        EXPECT_NEAR(t->localPosition().x, 8.0f * c.halfway, 1e-4f);
    }
}

TEST_F(Tweens, OnCompleteRunsOnceInTheFrameTheTargetIsReached) {
    Transform* t = Make();
    int calls = 0, frame = -1;
    Vector3 seen;
    Tween::LocalMove(t, {1, 1, 1}, 0.5f).OnComplete([&] {
        ++calls;
        frame = Time::frameCount();
        seen = t->localPosition();
    });
    // Running to three times the duration would expose a second call. The position noted in the
    // callback shows that the end value is written before the callback runs.
    engine->RunFrames(3 * kHalfSecond);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frame, kHalfSecond);
    EXPECT_EQ(seen, Vector3(1, 1, 1));
}

TEST_F(Tweens, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "no complete");
        engine->ResetScene();
        Transform* t = Make();
        int calls = 0;
        TweenHandle h = Tween::LocalMove(t, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
        // Linear motion for 15 of 30 frames leaves x near 5, clearly apart from both ends, so
        // stopping and jumping can be told apart.
        engine->RunFrames(kHalfSecond / 2);
        const Vector3 midway = t->localPosition();
        h.Kill(complete);
        EXPECT_FALSE(h.active());
        // No frame runs between the kill and this check, so the completion callback must run
        // inside Kill itself.
        EXPECT_EQ(calls, complete ? 1 : 0);
        EXPECT_EQ(t->localPosition(), complete ? Vector3(10, 0, 0) : midway);
        // Nothing moves it afterwards, and a second kill does nothing.
        t->setLocalPosition({-1, 0, 0});
        engine->RunFrames(kHalfSecond);
        // The handle is stale here. Even asking for completion must neither move the transform to
        // its old target nor call back again.
        h.Kill(true);
        EXPECT_EQ(t->localPosition(), Vector3(-1, 0, 0));
        EXPECT_EQ(calls, complete ? 1 : 0);
    }
}

TEST_F(Tweens, KillByTargetEndsEveryTweenOnThatTransformOnly) {
    Transform* a = Make("A");
    Transform* b = Make("B");
    Tween::LocalMove(a, {1, 0, 0}, 0.5f);
    Tween::Scale(a, 2.0f, 0.5f);
    TweenHandle other = Tween::LocalMove(b, {1, 0, 0}, 0.5f);
    // The result is the number of tweens ended, here the move and the scale. Completing them puts
    // both at their targets at once, while the tween on the other transform stays active.
    EXPECT_EQ(Tween::Kill(a, true), 2);
    EXPECT_EQ(a->localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(a->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(other.active());
}

TEST_F(Tweens, ARoutineWaitingForATweenResumesInTheFrameTheTweenCompletes) {
    Transform* t = Make();
    auto* waiter = t->gameObject()->AddComponent<TweenWaiter>();
    int completedFrame = -1;
    TweenHandle h = Tween::LocalMove(t, {0, 3, 0}, 0.5f).OnComplete([&] { completedFrame = Time::frameCount(); });
    // The waiter sits on the tweened object, so the position it notes is the one the tween wrote.
    waiter->StartCoroutine(waiter->WaitFor(h));
    engine->RunFrames(kHalfSecond - 1);
    // After 29 frames the tween is still a frame short, so the routine must not have resumed yet.
    EXPECT_EQ(waiter->resumedFrame, -1);
    engine->Frame();
    EXPECT_EQ(completedFrame, kHalfSecond);
    EXPECT_EQ(waiter->resumedFrame, kHalfSecond);
    EXPECT_EQ(waiter->positionWhenResumed, Vector3(0, 3, 0));
}

TEST_F(Tweens, ARoutineWaitingForATweenResumesWhenTheTweenIsKilledOrLosesItsTarget) {
    Transform* t = Make("Tweened");
    Transform* w = Make("Waiter");
    // Both waiters live on the object that survives. On the destroyed one, the waiting routine
    // would lose its own component together with the tween's target.
    auto* killedWaiter = w->gameObject()->AddComponent<TweenWaiter>();
    auto* lostWaiter = w->gameObject()->AddComponent<TweenWaiter>();
    TweenHandle killed = Tween::LocalMove(w, {1, 0, 0}, 5.0f);
    killedWaiter->StartCoroutine(killedWaiter->WaitFor(killed));
    // Five seconds is far beyond the frames run here, so neither tween can wake its routine by
    // finishing normally.
    lostWaiter->StartCoroutine(lostWaiter->WaitFor(Tween::LocalMove(t, {1, 0, 0}, 5.0f)));
    engine->RunFrames(5);
    killed.Kill();
    Object::Destroy(t->gameObject());
    engine->Frame();  // the kill is seen here; the destroyed transform is freed at its end
    EXPECT_EQ(killedWaiter->resumedFrame, 6);
    EXPECT_EQ(lostWaiter->resumedFrame, -1);
    // The tween meets its lost target one frame after the destroy request, so this routine resumes
    // in frame 7, one later than that of the killed tween.
    engine->Frame();
    EXPECT_EQ(lostWaiter->resumedFrame, 7);
}

TEST_F(Tweens, AYawFrom170ToMinus170TurnsThrough180) {
    Transform* t = Make();
    t->setEulerAngles({0, 170, 0});
    // The short way is 20 degrees, from 170 up to 190, which is the same yaw as -170. Blending the
    // raw angles would instead sweep 340 degrees back through 0.
    Tween::Rotate(t, Vector3(0, -170, 0), 1.0f).SetEase(Ease::Linear);
    for (int frame = 1; frame <= 2 * kHalfSecond; ++frame) {
        engine->Frame();
        const float yaw = t->eulerAngles().y;  // in [0, 360)
        // The bounds are checked in each frame, because a turn the wrong way round would still end
        // at the right yaw.
        ASSERT_GE(yaw, 170.0f - 1e-3f) << "frame " << frame;
        ASSERT_LE(yaw, 190.0f + 1e-3f) << "frame " << frame;
        if (frame == kHalfSecond) {
            EXPECT_NEAR(yaw, 180.0f, 0.01f);
        }
    }
    EXPECT_NEAR(t->eulerAngles().y, 190.0f, 1e-3f);
}

TEST_F(Tweens, ATweenWhoseTransformIsDestroyedEndsSilently) {
    Transform* t = Make();
    int calls = 0;
    TweenHandle h = Tween::Scale(t, 0.01f, 0.5f).OnComplete([&] { ++calls; });
    engine->RunFrames(5);
    Object::Destroy(t->gameObject());
    // This runs well past the 0.5 s duration, so a tween that had outlived its target would have
    // completed and called back.
    engine->RunFrames(2 * kHalfSecond);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h.active());
    // The count shows the tween is gone from the running ones, beyond its handle being inactive.
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(Tweens, ATweenLinkedToADestroyedOwnerEndsSilently) {
    Transform* t = Make("Target");
    auto* owner = Make("Owner")->gameObject()->AddComponent<TweenWaiter>();
    int calls = 0;
    TweenHandle h = Tween::LocalMove(t, {1, 0, 0}, 0.5f).SetLink(owner).OnComplete([&] { ++calls; });
    engine->RunFrames(5);
    // Destroys just the component. The target lives on, so the link alone can end the tween.
    Object::Destroy(owner);
    engine->RunFrames(2 * kHalfSecond);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h.active());
    // An x below 1 shows that the tween stopped on the way and did not jump to its end.
    EXPECT_LT(t->localPosition().x, 1.0f);
}

TEST_F(Tweens, OfTwoTweensOnOneRotationTheOneStartedLaterDecides) {
    // Two quarter turns in quick succession: the second starts at once and wins.
    Transform* rig = Make("Rig");
    Tween::Rotate(rig, Vector3(0, -90, 0), 0.5f).SetEase(Ease::OutSine);
    // A third of the first turn is done, so its remaining 20 frames overlap with the second turn,
    // which must win in each of them and still hold when it ends at frame 40.
    engine->RunFrames(10);
    Tween::Rotate(rig, Vector3(0, 180, 0), 0.5f).SetEase(Ease::OutSine);
    engine->RunFrames(kHalfSecond);
    EXPECT_LT(Quaternion::Angle(rig->rotation(), Quaternion::Euler(0, 180, 0)), 1e-3f);
}

TEST_F(Tweens, ScaledTweensFreezeAtTimeScaleZeroAndUnscaledOnesRunOn) {
    Transform* scaled = Make("Scaled");
    Transform* unscaled = Make("Unscaled");
    Tween::LocalMove(scaled, {1, 0, 0}, 0.5f);
    Tween::LocalMove(unscaled, {1, 0, 0}, 0.5f).SetUnscaled();
    // Set after both tweens have started, so the time scale has to be read while they run and not
    // once at the start.
    Time::setTimeScale(0.0f);
    engine->RunFrames(kHalfSecond);
    EXPECT_EQ(scaled->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(unscaled->localPosition(), Vector3(1, 0, 0));
}

TEST_F(Tweens, ADelayedTweenStartsFromWhereTheTransformIsWhenTheDelayEnds) {
    Transform* t = Make();
    Tween::LocalMove(t, {10, 0, 0}, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
    // One frame short of the 15-frame delay, so the transform has not moved and can still be
    // placed elsewhere.
    engine->RunFrames(kHalfSecond / 2 - 1);
    EXPECT_EQ(t->localPosition(), Vector3(0, 0, 0));
    t->setLocalPosition({4, 0, 0});
    engine->RunFrames(1 + kHalfSecond / 2);  // delay over, then a quarter second of motion
    // Half of the way from 4 to 10 is 7. A start value taken when the tween was created would give
    // 5 instead.
    EXPECT_NEAR(t->localPosition().x, 7.0f, 1e-3f);
    engine->RunFrames(kHalfSecond / 2);
    EXPECT_EQ(t->localPosition(), Vector3(10, 0, 0));
}

TEST_F(Tweens, LoopsRestartOrPlayBackAndCompleteAfterTheLastRound) {
    Transform* yoyo = Make("Yoyo");
    Transform* forever = Make("Forever");
    int yoyoDone = 0;
    // Two rounds of Yoyo are one trip out and one back, so completion comes after 60 frames with
    // the transform where it began.
    Tween::LocalMove(yoyo, {2, 0, 0}, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++yoyoDone; });
    TweenHandle endless = Tween::LocalMove(forever, {2, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
    engine->RunFrames(kHalfSecond);
    EXPECT_EQ(yoyoDone, 0);
    EXPECT_NEAR(yoyo->localPosition().x, 2.0f, 1e-4f);
    engine->RunFrames(kHalfSecond);
    EXPECT_EQ(yoyoDone, 1);
    EXPECT_EQ(yoyo->localPosition(), Vector3(0, 0, 0));
    engine->RunFrames(kHalfSecond / 2);  // 1.25 s: a quarter into the third round
    // Each round restarts from 0, so half a round of linear motion towards 2 gives 1.
    EXPECT_NEAR(forever->localPosition().x, 1.0f, 1e-3f);
    EXPECT_TRUE(endless.active());
}

TEST_F(Tweens, ATweenStartedFromOnCompleteTakesItsFirstStepNextFrame) {
    Transform* t = Make();
    int secondDone = -1;
    Tween::LocalMove(t, {1, 0, 0}, 0.5f).OnComplete([&] {
        Tween::LocalMove(t, {0, 0, 0}, 0.5f).OnComplete([&] { secondDone = Time::frameCount(); });
    });
    engine->RunFrames(3 * kHalfSecond);
    // The second tween is created in frame 30 and first steps in frame 31, so its 30 steps end in
    // frame 60. Stepping it in the frame of its creation would give 59.
    EXPECT_EQ(secondDone, 2 * kHalfSecond);
}

// A module whose physics step starts the run's first tween, as a contact callback would.
class TweenInFixedStep : public EngineModule {
public:
    // While this is null the module does nothing, so the same class can also serve as an idle
    // module.
    Transform* target = nullptr;
    TweenHandle started;
    const char* name() const override { return "test-fixed-tween"; }
    void FixedStep(float) override {
        if (target && !started) started = Tween::Scale(target, 0.5f, 0.1f);
    }
};

TEST_F(Tweens, TheFirstTweenMayBeStartedInsideAnotherModulesStep) {
    // The engine takes ownership; the pointer kept here is just borrowed to set the target later.
    auto* probe = static_cast<TweenInFixedStep*>(engine->AddModule(std::make_unique<TweenInFixedStep>()));
    // Stand-ins for physics and rendering after it, so the module list must grow mid-walk.
    engine->AddModule(std::make_unique<TweenInFixedStep>());
    // The test means something only if no animation module exists yet, so it stops here if one
    // does.
    ASSERT_EQ(AnimationModule::Find(), nullptr);
    probe->target = Make();
    // The tween lasts 0.1 s, six frames; twelve leave room for the fixed step that starts it.
    engine->RunFrames(12);
    ASSERT_NE(AnimationModule::Find(), nullptr);
    EXPECT_EQ(probe->target->localScale(), Vector3(0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace tb

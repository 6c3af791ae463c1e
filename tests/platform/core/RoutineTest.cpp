/*
 * Checks when coroutines and delayed calls run, down to the exact frame, and when they stop.
 * Runner's routines record a label and the current frame number at each step. A test starts them,
 * advances the fixture's engine by a set number of frames and compares the recorded numbers.
 * StartCoroutine runs a body up to its first wait, and later steps run inside engine frames, so
 * anything a test changes between frames is seen at the next one. Expected numbers count on frames
 * of 1/60 s.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace tb {
namespace {

// A component whose routines note the frame at which each step ran.
class Runner : public Component {
public:
    std::vector<std::pair<std::string, int>> steps;
    int calls = 0;

    void Note(const std::string& what) { steps.emplace_back(what, Time::frameCount()); }
    // Gives the frame of the first step with this label, or -1 if it has not run; 0 cannot mean
    // "not yet", as it is the frame number before the engine has advanced. Labels that repeat,
    // such as "tick", are counted through steps.size() instead.
    int FrameOf(const std::string& what) const {
        for (auto& [w, f] : steps)
            if (w == what) return f;
        return -1;
    }

    Routine Seconds(float s) {
        Note("begin");
        co_await WaitForSeconds{s};
        Note("end");
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime{s};
        Note("real");
    }
    // The routine keeps the pointer, not the value, so the test can flip the flag later; the bool
    // must outlive the wait.
    Routine Until(bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        Note("until");
    }
    Routine Child() {
        Note("child-begin");
        co_await NextFrame{};
        Note("child-end");
    }
    // Awaits the child directly without StartCoroutine, so the child runs as part of this routine
    // and has no handle of its own.
    Routine Parent() {
        co_await Child();
        Note("parent-after-child");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            Note("tick");
        }
    }
    // Unlike Parent, this waits on a routine that was started separately and runs on its own.
    Routine AwaitHandle(Coroutine other) {
        co_await other;
        Note("other-done");
    }
    // Holds `held` until it ends: after a frame, or never.
    Routine Hold(std::shared_ptr<int> held, bool forever) {
        // With forever false the loop makes one wait and goes on to the note; with true it never
        // gets past here and has to be stopped from outside. The by-value `held` lives in the
        // coroutine frame, so its use count tells whether that frame still exists.
        do co_await NextFrame{};
        while (forever);
        Note("held " + std::to_string(*held));
    }
    // The signal is taken by value, yet firing the caller's object wakes this wait, so copies have
    // to share their state.
    Routine AwaitSignal(RoutineSignal s) {
        co_await s;
        Note("signalled");
    }
    void Ping() { ++calls; }
    // Invoke finds operations by the name given here, so a method that is not listed cannot be
    // called that way.
    static void Reflect(TypeBuilder<Runner>& t) { t.Method("Ping", &Runner::Ping); }
};
TB_REGISTER_COMPONENT(Runner);

class Routines : public test::EngineFixture {
protected:
    Runner* MakeRunner() { return GameObject::Create("R")->AddComponent<Runner>(); }
};

TEST_F(Routines, RunAtOnceToTheirFirstWait) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Seconds(1.0f));
    EXPECT_EQ(r->FrameOf("begin"), 0);
}

TEST_F(Routines, WaitForSecondsFollowsScaledTime) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Seconds(0.5f));
    // 0.5 s at 1/60 s a frame: done in frame 30, not before.
    engine->RunFrames(29);
    EXPECT_EQ(r->FrameOf("end"), -1);
    engine->Frame();
    EXPECT_EQ(r->FrameOf("end"), 30);

    // Starts at frame 30. At half speed 0.5 s of game time takes 60 frames, so the end falls in
    // frame 90 and 59 frames are not enough.
    Runner* slow = MakeRunner();
    Time::setTimeScale(0.5f);
    slow->StartCoroutine(slow->Seconds(0.5f));
    engine->RunFrames(59);
    EXPECT_EQ(slow->FrameOf("end"), -1);
    engine->Frame();
    EXPECT_EQ(slow->FrameOf("end"), 90);
}

TEST_F(Routines, RealtimeWaitsRunOnWhileTimeIsFrozen) {
    Runner* r = MakeRunner();
    Time::setTimeScale(0.0f);
    // 0.25 s is 15 frames of real time, while the same wait in game time makes no progress at
    // scale 0.
    r->StartCoroutine(r->Realtime(0.25f));
    r->StartCoroutine(r->Seconds(0.25f));
    engine->RunFrames(20);
    EXPECT_EQ(r->FrameOf("real"), 15);
    EXPECT_EQ(r->FrameOf("end"), -1) << "game-time waits stay frozen";
}

TEST_F(Routines, WaitUntilChecksFromTheNextFrame) {
    Runner* r = MakeRunner();
    // The condition already holds, yet the routine does not pass the wait at once: the first check
    // comes in frame 1.
    bool flag = true;
    r->StartCoroutine(r->Until(&flag));
    EXPECT_EQ(r->FrameOf("until"), -1);
    engine->Frame();
    EXPECT_EQ(r->FrameOf("until"), 1);

    Runner* r2 = MakeRunner();
    bool later = false;
    r2->StartCoroutine(r2->Until(&later));
    // The second wait begins in frame 1, so three more frames reach frame 4 and the flag set then
    // is seen in frame 5.
    engine->RunFrames(3);
    later = true;
    engine->Frame();
    EXPECT_EQ(r2->FrameOf("until"), 5);
}

TEST_F(Routines, AnAwaitedRoutineRunsInsideAndResumesItsParentInTheSameFrame) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Parent());
    EXPECT_EQ(r->FrameOf("child-begin"), 0);
    engine->Frame();
    EXPECT_EQ(r->FrameOf("child-end"), 1);
    EXPECT_EQ(r->FrameOf("parent-after-child"), 1);
}

TEST_F(Routines, StopByHandleByNameAndWithTheOwner) {
    Runner* a = MakeRunner();
    Coroutine h = a->StartCoroutine(a->Forever());
    a->StartCoroutine(a->Forever(), "Named_CR");
    engine->Frame();
    // Two routines tick once each. Stopping one by handle leaves a single tick for the next frame,
    // 3 in all, and stopping the other by name leaves the count there.
    EXPECT_EQ(a->steps.size(), 2u);
    a->StopCoroutine(h);
    engine->Frame();
    EXPECT_EQ(a->steps.size(), 3u);
    a->StopCoroutine("Named_CR");
    engine->Frame();
    EXPECT_EQ(a->steps.size(), 3u);

    Runner* b = MakeRunner();
    b->StartCoroutine(b->Forever());
    b->gameObject()->SetActive(false);
    // Switching the object back on does not restart what was stopped, so no tick may appear.
    b->gameObject()->SetActive(true);
    engine->Frame();
    EXPECT_TRUE(b->steps.empty()) << "deactivating the object stops its routines";

    Runner* c = MakeRunner();
    c->StartCoroutine(c->Forever());
    c->setEnabled(false);
    engine->Frame();
    EXPECT_EQ(c->steps.size(), 1u) << "disabling only the component keeps them running";

    Runner* d = MakeRunner();
    d->StartCoroutine(d->Forever());
    Object::Destroy(d->gameObject());
    engine->Frame();
    // Both of a's routines and b's were stopped above and d's goes with its object, which leaves
    // the one on the disabled component.
    EXPECT_EQ(engine->routines().runningCount(), 1) << "only c's routine is left";
}

// A routine that ends, or is stopped in any way, lets go of what it holds by the end of
// that frame: its frame is destroyed then, not kept until the scheduler is cleared.
TEST_F(Routines, AnEndedOrStoppedRoutineLetsGoOfWhatItHoldsInThatFrame) {
    struct Case {
        const char* name;
        bool forever;
        void (*finish)(Runner*, Coroutine);
    };
    const Case cases[] = {
        {"ends by itself", false, [](Runner*, Coroutine) {}},
        {"stopped by handle", true, [](Runner* r, Coroutine h) { r->StopCoroutine(h); }},
        {"stopped by name", true, [](Runner* r, Coroutine) { r->StopCoroutine("Hold_CR"); }},
        {"its object switched off", true, [](Runner* r, Coroutine) { r->gameObject()->SetActive(false); }},
        {"its object destroyed", true, [](Runner* r, Coroutine) { Object::Destroy(r->gameObject()); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Runner* r = MakeRunner();
        auto held = std::make_shared<int>(1);
        const Coroutine h = r->StartCoroutine(r->Hold(held, k.forever), "Hold_CR");
        // The first case ends during this frame; the others are still looping when finish is
        // called.
        engine->Frame();
        k.finish(r, h);
        engine->Frame();
        // Only the test's own pointer is left. While the routine's frame exists, its copy of
        // `held` keeps the count higher.
        EXPECT_EQ(held.use_count(), 1);
        EXPECT_EQ(engine->routines().runningCount(), 0);
        // Clears the runner away before the next case. In the destroyed case the object is already
        // gone and Find gives null.
        if (GameObject* go = GameObject::Find("R")) Object::Destroy(go);
        engine->Frame();
    }
}

TEST_F(Routines, AwaitingAHandleResumesOnceTheOtherEnds) {
    Runner* r = MakeRunner();
    Coroutine wait = r->StartCoroutine(r->Seconds(0.1f));
    r->StartCoroutine(r->AwaitHandle(wait));
    // 0.1 s is 6 frames; the seventh would let a late waiter finish too, so the exact frame is
    // checked and not just that it ended.
    engine->RunFrames(7);
    EXPECT_EQ(r->FrameOf("end"), 6);
    // The waiter comes after the awaited routine in the pass, so it sees the end at once.
    EXPECT_EQ(r->FrameOf("other-done"), 6);
}

TEST_F(Routines, ASignalWakesItsWaitersInTheFrameItFires) {
    Runner* r = MakeRunner();
    RoutineSignal s;
    r->StartCoroutine(r->AwaitSignal(s));
    engine->RunFrames(3);
    s.Fire();
    EXPECT_EQ(r->FrameOf("signalled"), -1) << "woken, resumed at the routine step";
    engine->Frame();
    EXPECT_EQ(r->FrameOf("signalled"), 4);
}

TEST_F(Routines, InvokeCallsANamedOperationAfterItsDelay) {
    Runner* r = MakeRunner();
    // 0.1 s is 6 frames, so five leave the call pending and the sixth makes it. The 30 frames
    // after that show that it happens once.
    r->Invoke("Ping", 0.1f);
    engine->RunFrames(5);
    EXPECT_EQ(r->calls, 0);
    engine->Frame();
    EXPECT_EQ(r->calls, 1);
    engine->RunFrames(30);
    EXPECT_EQ(r->calls, 1);

    r->Invoke("Ping", 0.1f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    r->CancelInvoke("Ping");
    EXPECT_FALSE(r->IsInvoking("Ping"));
    engine->RunFrames(30);
    EXPECT_EQ(r->calls, 1);

    r->InvokeRepeating("Ping", 0.0f, 0.25f);
    engine->RunFrames(50);
    // A period of 0.25 s is 15 frames, so 50 frames hold the immediate first call and three
    // repeats; the added 1 is the earlier single call.
    EXPECT_EQ(r->calls, 1 + 4);
    // Without a name it cancels every pending call of this component, so the total stays at 5.
    r->CancelInvoke();
    engine->RunFrames(60);
    EXPECT_EQ(r->calls, 5);
}

TEST_F(Routines, InvokeOfAnUnknownOperationNamesTheFix) {
    Runner* r = MakeRunner();
    r->Invoke("Nope", 0.0f);
    engine->Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Runner has no operation named 'Nope'"));
}

TEST_F(Routines, InvokesDieWithTheirOwner) {
    Runner* r = MakeRunner();
    r->Invoke("Ping", 0.1f);
    Object::Destroy(r->gameObject());
    // Runs well past frame 6, when the call would have been due. The runner is destroyed by then
    // and `r` must not be read, so the log is checked instead of `calls`.
    engine->RunFrames(20);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Ping"));
}

}  // namespace
}  // namespace tb

/*
 * Plays small clips through an Animator and checks its state machine, timing, blending, events and
 * parameters. SetUp writes the clips and the controller Anim/Bird into the temporary assets
 * folder; MakeBird builds an object that plays it, with an EventProbe beside the Animator. Tests
 * then set parameters or call Play or CrossFade, and step the engine, since the effect shows only
 * once a frame has run. Results are read from the child transforms, the state info, the log and
 * the probe. Expected values follow from the key times in SetUp, so changing a clip there shifts
 * numbers in many tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/anim/AnimationModule.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "support/LogCapture.h"
#include "AnimationFixture.h"

namespace tb {
namespace {

// Receives the clips' animation events and notes the frame of each.
class EventProbe : public Component {
public:
    // Event name and frame number, in the order the calls arrive.
    std::vector<std::pair<std::string, int>> calls;
    int value = 0;
    void OnStep() { calls.emplace_back("OnStep", Time::frameCount()); }
    void OnShot() { calls.emplace_back("OnShot", Time::frameCount()); }
    void OnValue(int v) {
        value = v;
        calls.emplace_back("OnValue", Time::frameCount());
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& c : calls) n += c.first == name ? 1 : 0;
        return n;
    }
    // Frame of the first call with this name, or -1 if it never came; later calls are ignored.
    int FrameOf(const std::string& name) const {
        for (auto& c : calls)
            if (c.first == name) return c.second;
        return -1;
    }
    // Clips name their event functions as text, so each handler has to be listed here under the
    // name used in the JSON. OnValue differs in taking the event's "argument" as an int.
    static void Reflect(TypeBuilder<EventProbe>& t) {
        t.Method("OnStep", &EventProbe::OnStep).Method("OnShot", &EventProbe::OnShot);
        t.Method("OnValue", &EventProbe::OnValue);
    }
};
TB_REGISTER_COMPONENT(EventProbe);

class Animators : public test::AnimationFixture {
protected:
    void SetUp() override {
        AnimationFixture::SetUp();
        // Body's y climbs from 0 to 1 in the first half second and falls back in the second, so y
        // is 0.5 at 0.25 s, where OnStep also fires.
        Write("Anim/Idle", R"({
            "type": "AnimationClip", "length": 1.0, "loop": true,
            "curves": [ { "path": "Body", "property": "localPosition",
                          "keys": [[0, 0, 0, 0], [0.5, 0, 1, 0], [1, 0, 0, 0]] } ],
            "events": [ { "time": 0.25, "function": "OnStep" } ] })");
        // Body's z grows by 4 a second, which makes it a direct reading of clip time. The events
        // are listed out of time order: OnValue at 0.4 s stands before OnShot at 0.3 s.
        Write("Anim/Shoot", R"({
            "type": "AnimationClip", "length": 0.5,
            "curves": [ { "path": "Body", "property": "localPosition", "keys": [[0, 0, 0, 0], [0.5, 0, 0, 2]] },
                        { "path": "Ball", "property": "active", "keys": [[0, 0], [0.3, 1]] },
                        { "path": "Body/Head", "property": "localEulerAngles", "interpolation": "Smooth",
                          "keys": [[0, 0, 0, 0], [0.5, 0, 90, 0]] } ],
            "events": [ { "time": 0.4, "function": "OnValue", "argument": 7 },
                        { "time": 0.3, "function": "OnShot" } ] })");
        // Left and Right each hold one key, x = -1 and x = 1, so during a fade between them x
        // shows the blend weight.
        Write("Anim/Left", R"({ "type": "AnimationClip",
            "curves": [ { "path": "Body", "property": "localPosition", "keys": [[0, -1, 0, 0]] } ] })");
        Write("Anim/Right", R"({ "type": "AnimationClip",
            "curves": [ { "path": "Body", "property": "localPosition", "keys": [[0, 1, 0, 0]] } ] })");
        // No defaultState is given, and the tests expect play to begin in Idle, the first state
        // listed. Only the transition to Shoot has a duration; the others complete within a single
        // frame. Offset, Left and Right have no transition leading to them and are entered through
        // Play or CrossFade.
        Write("Anim/Bird", R"({
            "type": "AnimatorController",
            "parameters": [ { "name": "shoot", "type": "Trigger" }, { "name": "isShooting", "type": "Bool" },
                            { "name": "shootForce", "type": "Float" }, { "name": "mode", "type": "Int" },
                            { "name": "offset", "type": "Float", "default": 0.5 } ],
            "states": [
              { "name": "Idle", "clip": "Anim/Idle", "transitions": [
                  { "to": "Shoot", "conditions": [ { "parameter": "shoot" } ], "duration": 0.1 },
                  { "to": "Charge",
                    "conditions": [ { "parameter": "shootForce", "mode": "Greater", "threshold": 0.5 } ] },
                  { "to": "Dance", "conditions": [ { "parameter": "mode", "mode": "Equals", "threshold": 2 } ] },
                  { "to": "Hold", "conditions": [ { "parameter": "isShooting", "mode": "If" } ] } ] },
              { "name": "Shoot", "clip": "Anim/Shoot", "transitions": [
                  { "to": "Idle", "hasExitTime": true, "exitTime": 1.0 } ] },
              { "name": "Charge", "transitions": [
                  { "to": "Idle",
                    "conditions": [ { "parameter": "shootForce", "mode": "Less", "threshold": 0.1 } ] } ] },
              { "name": "Dance" },
              { "name": "Hold" },
              { "name": "Offset", "clip": "Anim/Idle", "cycleOffsetParameter": "offset" },
              { "name": "Left", "clip": "Anim/Left" },
              { "name": "Right", "clip": "Anim/Right" } ] })");
    }

    // "Body" must precede "Body/Head", because MakeAnimated looks up the parent before creating
    // the child. Each call points probe at the new object, so counts start again from zero.
    Animator* MakeBird() {
        Animator* a = MakeAnimated("Anim/Bird", {"Body", "Body/Head", "Ball"});
        probe = a->gameObject()->AddComponent<EventProbe>();
        return a;
    }
    // Compares the current state only. While a cross-fade runs, its target is found through
    // GetNextAnimatorStateInfo instead.
    static bool In(const Animator* a, const char* state) { return a->GetCurrentAnimatorStateInfo().IsName(state); }
    Transform* Child(Animator* a, const char* path) { return a->transform()->Find(path); }

    EventProbe* probe = nullptr;
};

TEST(AnimatorHash, IsFnv1aAndTheSameInEveryRun) {
    // Published FNV-1a test vectors, as signed 32-bit values.
    static_assert(Animator::StringToHash("") == static_cast<int>(0x811c9dc5u));
    static_assert(Animator::StringToHash("a") == static_cast<int>(0xe40c292cu));
    EXPECT_EQ(Animator::StringToHash("shoot"), -1273653648);
    EXPECT_EQ(Animator::StringToHash("shootForce"), 1093180899);
    // The parameter "shoot" and the state "Shoot" in Anim/Bird differ only in case, so the hash
    // must keep case apart.
    EXPECT_NE(Animator::StringToHash("shoot"), Animator::StringToHash("Shoot"));
}

TEST_F(Animators, ATriggerStartsItsTransitionAndIsUsedUp) {
    Animator* a = MakeBird();
    engine->Frame();
    ASSERT_TRUE(In(a, "Idle"));
    a->SetTrigger(Animator::StringToHash("shoot"));
    EXPECT_TRUE(a->GetBool("shoot"));
    engine->Frame();
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_TRUE(a->GetNextAnimatorStateInfo().IsName("Shoot"));
    EXPECT_FALSE(a->GetBool("shoot")) << "the transition uses the trigger up";
    // At 60 frames a second the fade lasts six frames. The frame already run counts as the first,
    // so five more finish it.
    engine->RunFrames(5);  // the 0.1 s cross-fade
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_TRUE(In(a, "Shoot"));
}

TEST_F(Animators, AResetTriggerTakesBackATriggerNotYetUsed) {
    Animator* a = MakeBird();
    // Set and reset both happen before a frame runs, so the animator never acts on the trigger.
    a->SetTrigger("shoot");
    a->ResetTrigger("shoot");
    engine->RunFrames(3);
    EXPECT_TRUE(In(a, "Idle"));
    EXPECT_FALSE(a->IsInTransition());
}

TEST_F(Animators, ConditionsOnBoolsFloatsAndIntsChooseTheTransition) {
    struct Case {
        const char* name;
        std::function<void(Animator*)> set;
        const char* state;
    } cases[] = {
        {"nothing set", [](Animator*) {}, "Idle"},
        {"float above the threshold", [](Animator* a) { a->SetFloat("shootForce", 0.6f); }, "Charge"},
        {"float at the threshold is not greater", [](Animator* a) { a->SetFloat("shootForce", 0.5f); }, "Idle"},
        {"int equal", [](Animator* a) { a->SetInteger("mode", 2); }, "Dance"},
        {"int not equal", [](Animator* a) { a->SetInteger("mode", 3); }, "Idle"},
        {"bool true", [](Animator* a) { a->SetBool("isShooting", true); }, "Hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ResetScene();
        Animator* a = MakeBird();
        // Lets the bird settle in Idle before the parameter changes. One further frame is then
        // enough, as none of the transitions tried here has a duration.
        engine->Frame();
        c.set(a);
        engine->Frame();
        EXPECT_TRUE(In(a, c.state));
    }
    // And back: a float below the Less threshold returns from Charge.
    engine->ResetScene();
    Animator* a = MakeBird();
    a->SetFloat("shootForce", 0.9f);
    engine->Frame();
    ASSERT_TRUE(In(a, "Charge"));
    // Charge is left below 0.1 and entered above 0.5. Anywhere from 0.1 to 0.5 neither condition
    // holds, and the bird stays where it is.
    a->SetFloat("shootForce", 0.05f);
    engine->Frame();
    EXPECT_TRUE(In(a, "Idle"));
}

TEST_F(Animators, AStateEnteredAfterQuietFramesLooksAtItsTransitionsWithTheParametersAsTheyStand) {
    Animator* a = MakeBird();
    a->SetFloat("shootForce", 0.05f);  // holds nothing from Idle, but Charge's way back
    engine->RunFrames(3);
    ASSERT_TRUE(In(a, "Idle"));
    // Play changes the state without touching a parameter. An animator that rechecked conditions
    // only after a parameter change would stay in Charge, although 0.05 already meets its Less 0.1
    // condition.
    a->Play("Charge");
    engine->Frame();
    EXPECT_TRUE(In(a, "Idle")) << "no parameter changed, yet the new state's transition holds";
    a->SetFloat("shootForce", 0.05f);  // the same value again changes nothing
    engine->Frame();
    EXPECT_TRUE(In(a, "Idle"));
    a->SetFloat("shootForce", 0.6f);
    engine->Frame();
    EXPECT_TRUE(In(a, "Charge"));
}

TEST_F(Animators, AnExitTimeWaitsUntilTheClipHasPlayed) {
    Animator* a = MakeBird();
    a->SetTrigger("shoot");
    // The Shoot state's clock starts with the cross-fade in frame 1; its 0.5 s are over
    // when frame 31 begins.
    engine->RunFrames(30);
    EXPECT_TRUE(In(a, "Shoot"));
    // The way out of Shoot has an exit time but no condition and no duration, so this one frame
    // completes the switch.
    engine->Frame();
    EXPECT_TRUE(In(a, "Idle"));
}

TEST_F(Animators, ClipsPoseTheChildTransformsByPath) {
    Animator* a = MakeBird();
    // Switched on beforehand, so that finding it off later proves the clip's key at time 0 was
    // applied.
    Child(a, "Ball")->gameObject()->SetActive(true);
    a->Play("Shoot");
    engine->Frame(0.125f);  // a quarter into Shoot
    // z goes from 0 to 2 in 0.5 s, hence 0.5 after 0.125 s. The factor 0.15625 below is 3u² - 2u³
    // at u = 0.25, that is 0.1875 - 0.03125.
    EXPECT_NEAR(Child(a, "Body")->localPosition().z, 0.5f, 1e-4f);
    // Smooth keys ease in: a quarter of the way in time is 15.6 % of the way in angle.
    EXPECT_NEAR(Child(a, "Body/Head")->localEulerAngles().y, 90.0f * 0.15625f, 0.01f);
    // At 0.25 s the key at 0.3 s is not reached yet. An "active" curve holds its last key rather
    // than blending towards the next.
    engine->Frame(0.125f);
    EXPECT_FALSE(Child(a, "Ball")->gameObject()->activeSelf());
    engine->Frame(0.125f);  // past 0.3 s: the "active" key
    EXPECT_TRUE(Child(a, "Ball")->gameObject()->activeSelf());
    engine->RunFrames(30);  // past the end: back in the looping Idle, 0.2 s in
    EXPECT_TRUE(In(a, "Idle"));
    // Shoot keeps Body's y at 0, so a positive y can come only from Idle's curve.
    EXPECT_GT(Child(a, "Body")->localPosition().y, 0.0f);
}

TEST_F(Animators, ACrossFadeBlendsFromOneStateIntoTheOther) {
    Animator* a = MakeBird();
    a->Play("Left");
    engine->Frame();
    ASSERT_EQ(Child(a, "Body")->localPosition().x, -1.0f);
    a->CrossFade("Right", 0.5f);
    // Half of the 30-frame fade: -1 and 1 weigh the same and cancel to 0.
    engine->RunFrames(15);
    EXPECT_NEAR(Child(a, "Body")->localPosition().x, 0.0f, 1e-4f);
    EXPECT_TRUE(a->IsInTransition());
    engine->RunFrames(15);
    EXPECT_EQ(Child(a, "Body")->localPosition().x, 1.0f);
    EXPECT_TRUE(In(a, "Right"));
}

TEST_F(Animators, AnEventFiresOnceAtItsClipTimeAlsoWhenAFrameStepsOverIt) {
    Animator* a = MakeBird();
    a->Play("Shoot");
    // Frames of 0.125 s: 0.3 s lies inside frame 3, 0.4 s inside frame 4.
    for (int i = 0; i < 8; ++i) engine->Frame(0.125f);
    // Eight frames cover a full second, twice the clip's length, so a count of one also shows that
    // nothing fires again after the end.
    EXPECT_EQ(probe->Count("OnShot"), 1);
    EXPECT_EQ(probe->FrameOf("OnShot"), 3);
    EXPECT_EQ(probe->Count("OnValue"), 1);
    EXPECT_EQ(probe->FrameOf("OnValue"), 4);
    EXPECT_EQ(probe->value, 7) << "the event's argument reaches the operation";
}

TEST_F(Animators, ALoopingClipFiresItsEventOncePerLoop) {
    struct Case {
        float frameTime;
        int frames;
        int expected;
    } cases[] = {
        {1.0f / 60.0f, 210, 4},  // 3.5 s at 60 frames a second: 0.25, 1.25, 2.25, 3.25
        {0.3f, 12, 4},           // 3.6 s in steps that jump loop ends
        {0.125f, 2, 1},          // an event exactly at the end of a frame fires in that frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameTime);
        engine->ResetScene();
        MakeBird();
        for (int i = 0; i < c.frames; ++i) engine->Frame(c.frameTime);
        EXPECT_EQ(probe->Count("OnStep"), c.expected);
    }
}

TEST_F(Animators, AnEventNoComponentTakesIsReportedAndTheAnimatorGoesOn) {
    // Built without MakeBird, so no EventProbe is there to take OnStep. Twenty frames reach 0.33
    // s, past the event at 0.25 s.
    Animator* a = MakeAnimated("Anim/Bird", {"Body", "Body/Head", "Ball"});
    engine->RunFrames(20);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animation event 'OnStep'"));
    EXPECT_GT(Child(a, "Body")->localPosition().y, 0.0f);
}

TEST_F(Animators, PlayJumpsIntoAStateAndSpeedScalesItsClock) {
    Animator* a = MakeBird();
    a->speed = 2.0f;
    a->Play("Shoot", 0.5f);  // at 0.25 s of 0.5
    engine->Frame(0.025f);   // 0.05 s of clip time
    // Starting at 0.25 s and adding 0.05 s gives 0.3 s: z is 4 * 0.3 = 1.2, and the normalised
    // time is 0.3 / 0.5 = 0.6.
    EXPECT_NEAR(Child(a, "Body")->localPosition().z, 1.2f, 1e-4f);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.6f, 1e-5f);
}

TEST_F(Animators, ACycleOffsetParameterShiftsWhereTheClipPlays) {
    Animator* a = MakeBird();
    a->Play("Offset");  // "offset" starts at 0.5: half a loop ahead
    engine->Frame(0.125f);
    EXPECT_NEAR(Child(a, "Body")->localPosition().y, 0.75f, 1e-4f);  // the Idle curve at 0.625 s
    // The offset is read while the state plays, not just on entry. With it gone, the clip shows
    // the state's own clock, two frames of 0.125 s.
    a->SetFloat("offset", 0.0f);
    engine->Frame(0.125f);
    EXPECT_NEAR(Child(a, "Body")->localPosition().y, 0.5f, 1e-4f);  // at 0.25 s
}

TEST_F(Animators, UnknownParametersAndStatesWarnOnceAndChangeNothing) {
    Animator* a = MakeBird();
    // The same three mistakes are made five times over, yet each may log only one line, so that a
    // faulty call made every frame cannot flood the log.
    for (int i = 0; i < 5; ++i) {
        a->SetFloat("noSuchThing", 1.0f);
        a->SetTrigger("shootForce");  // a float, not a trigger
        a->Play("NoSuchState");
    }
    EXPECT_EQ(log.Count("no parameter with hash"), 1);
    EXPECT_EQ(log.Count("is a Float, not a Trigger"), 1);
    EXPECT_EQ(log.Count("no state with hash"), 1);
    EXPECT_EQ(a->GetFloat("shootForce"), 0.0f);
    engine->Frame();
    EXPECT_TRUE(In(a, "Idle"));
}

TEST_F(Animators, OnlyEnabledAnimatorsAdvance) {
    Animator* a = MakeBird();
    a->setEnabled(false);
    engine->RunFrames(15);
    EXPECT_EQ(Child(a, "Body")->localPosition().y, 0.0f);
    a->setEnabled(true);
    engine->RunFrames(15);
    EXPECT_GT(Child(a, "Body")->localPosition().y, 0.0f);
    // The frames after Destroy let the removal take effect. A count above 0 would mean the module
    // still held an entry for the destroyed animator.
    Object::Destroy(a->gameObject());
    engine->RunFrames(2);
    EXPECT_EQ(AnimationModule::Find()->animatorCount(), 0);
}

TEST_F(Animators, ATemplateNamesItsControllerByPath) {
    const Prefab* p = MakePrefab(R"({ "name": "Egg", "components": [
        { "type": "Animator", "controller": "Anim/Bird", "speed": 0.5 } ],
        "children": [ { "name": "Body" } ] })");
    GameObject* egg = Instantiate(p);
    ASSERT_NE(egg, nullptr) << (log.lines().empty() ? "" : log.lines().back().text);
    auto* a = egg->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->speed, 0.5f);
    // Dance exists only in Anim/Bird, so finding it shows that the path string in the template was
    // resolved to the controller.
    EXPECT_TRUE(a->HasState(Animator::StringToHash("Dance")));
    engine->RunFrames(30);  // 0.25 s of Idle at half speed
    EXPECT_NEAR(egg->transform()->Find("Body")->localPosition().y, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace tb

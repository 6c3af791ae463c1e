/*
 * Drives the engine frame by frame and checks which component hooks run, and in what order.
 * HookProbe components append a line to the shared g_hooks list from each hook and from a
 * coroutine, and the fixture's Take empties that list, so an expectation sees just what happened
 * since the previous Take. A test therefore builds objects, calls Frame, and compares what Take
 * returns; a Take whose result is dropped discards set-up noise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace tb {
namespace {

std::vector<std::string> g_hooks;

// Records every hook it receives as "<object>.<hook>".
class HookProbe : public Component {
public:
    // The name is the sole thing that tells probes apart in the list, so objects probed in one
    // test need different names.
    std::string label() const { return gameObject()->name(); }
    void Awake() override { g_hooks.push_back(label() + ".Awake"); }
    void OnEnable() override { g_hooks.push_back(label() + ".OnEnable"); }
    void Start() override {
        g_hooks.push_back(label() + ".Start");
        // Started from Start in frame 1, the routine first waits there, so its first record
        // appears in frame 2.
        StartCoroutine(Frames());
    }
    void FixedUpdate() override { g_hooks.push_back(label() + ".FixedUpdate"); }
    void Update() override { g_hooks.push_back(label() + ".Update"); }
    void LateUpdate() override { g_hooks.push_back(label() + ".LateUpdate"); }
    void OnDisable() override { g_hooks.push_back(label() + ".OnDisable"); }
    void OnDestroy() override { g_hooks.push_back(label() + ".OnDestroy"); }

    // One pass fits in a single frame: the NextFrame wait resumes after Update, and the EndOfFrame
    // wait it then begins resumes after LateUpdate of the same frame. The loop has no exit of its
    // own; it stops when its object is destroyed.
    Routine Frames() {
        for (;;) {
            co_await NextFrame{};
            g_hooks.push_back(label() + ".NextFrame");
            co_await EndOfFrame{};
            g_hooks.push_back(label() + ".EndOfFrame");
        }
    }
    static void Reflect(TypeBuilder<HookProbe>&) {}
};
// The prefab text below names this type by string. Spawner, which is added through AddComponent
// alone, goes without a registration.
TB_REGISTER_COMPONENT(HookProbe);

// Counts only; overrides nothing that ticks.
class Inert : public Component {};
TB_REGISTER_COMPONENT(Inert);

class FrameOrder : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list is global and outlives each fixture, so hooks recorded after the previous
        // test's last Take are dropped here.
        g_hooks.clear();
    }
    // Hooks recorded since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out = std::move(g_hooks);
        // A moved-from vector has an unspecified content, so it is emptied explicitly before the
        // next hook is recorded.
        g_hooks.clear();
        return out;
    }
};

TEST_F(FrameOrder, HooksRunInTheEnginesOrderAcrossFrames) {
    const Prefab* p = MakePrefab(R"({"name": "A", "components": [{"type": "HookProbe"}],
                                      "children": [{"name": "B", "components": [{"type": "HookProbe"}]}]})");
    GameObject* a = Instantiate(p);
    ASSERT_NE(a, nullptr);
    // Every Awake of the template before anything else; OnEnable follows each Awake.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

    // Frame 1 (1/60 s): Start before the first Update; 0.0167 s is less than one 0.02 s step.
    engine->Frame();
    // Hooks go phase by phase, not object by object: both Starts, then both Updates, with the
    // parent ahead of its child.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate",
                                                "B.LateUpdate"}));
    // Frame 2: one fixed step first, then the routines waiting for the next frame run
    // after Update, and the end-of-frame waits after LateUpdate.
    engine->Frame();
    // Two frames add up to 0.0333 s, which holds one 0.02 s step and leaves 0.0133 s for the next
    // frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                                                "A.NextFrame", "B.NextFrame", "A.LateUpdate", "B.LateUpdate",
                                                "A.EndOfFrame", "B.EndOfFrame"}));

    // Destroyed during a frame: still ticking that frame, torn down at its very end.
    Object::Destroy(a);
    engine->Frame();
    std::vector<std::string> hooks = Take();
    // Guards the end() - 4 below, which would be undefined on a shorter list.
    ASSERT_GE(hooks.size(), 4u);
    // Destroying the parent takes the child along, and each object finishes both of its hooks
    // before the next one begins.
    EXPECT_EQ(std::vector<std::string>(hooks.end() - 4, hooks.end()),
              (std::vector<std::string>{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_NE(std::find(hooks.begin(), hooks.end(), "A.Update"), hooks.end());
    // An empty list here also shows that the endless coroutines ended with their objects.
    engine->Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(FrameOrder, FixedStepsFollowTheAccumulatedGameTime) {
    GameObject* go = GameObject::Create("Probe");
    go->AddComponent<HookProbe>();
    int steps = 0;
    for (int i = 0; i < 60; ++i) {
        engine->Frame();
        // The comparison adds 1 or 0, and the list is drained every frame so no step is counted
        // twice.
        for (const std::string& h : Take()) steps += h == "Probe.FixedUpdate";
    }
    // One second of frames is fifty 0.02-second steps.
    EXPECT_EQ(steps, 50);
    // 50 steps of 0.02 s make 1.0; the tolerance allows for float rounding.
    EXPECT_NEAR(Time::fixedTime(), 1.0f, 1e-4f);

    Time::setTimeScale(0.0f);
    engine->RunFrames(10);
    for (const std::string& h : Take()) EXPECT_NE(h, "Probe.FixedUpdate") << "no steps while time is frozen";
}

TEST_F(FrameOrder, ComponentsAddedDuringStartAreStartedBeforeTheFirstUpdate) {
    struct Spawner : Component {
        void Start() override {
            GameObject* child = GameObject::Create("Spawned");
            child->AddComponent<HookProbe>();
        }
    };
    GameObject::Create("Spawner")->AddComponent<Spawner>();
    engine->Frame();
    std::vector<std::string> hooks = Take();
    ASSERT_GE(hooks.size(), 4u);
    // Spawner records nothing, so the indexes count the spawned probe's hooks alone: Awake at 0,
    // Start at 2, Update at 3.
    EXPECT_EQ(hooks[0], "Spawned.Awake");
    EXPECT_EQ(hooks[2], "Spawned.Start");
    EXPECT_EQ(hooks[3], "Spawned.Update");
}

TEST_F(FrameOrder, DeactivationDisablesAndReactivationEnablesWithoutASecondAwakeOrStart) {
    GameObject* go = GameObject::Create("P");
    go->AddComponent<HookProbe>();
    engine->Frame();
    Take();
    go->SetActive(false);
    // OnDisable is recorded inside SetActive itself, with no frame in between.
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.OnDisable"}));
    engine->Frame();
    EXPECT_TRUE(Take().empty()) << "inactive objects do not tick";
    go->SetActive(true);
    engine->Frame();
    std::vector<std::string> hooks = Take();
    ASSERT_FALSE(hooks.empty());
    EXPECT_EQ(hooks[0], "P.OnEnable");
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "P.Awake"), 0);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "P.Start"), 0);
}

TEST_F(FrameOrder, OnlyComponentsThatOverrideAHookAreTicked) {
    for (int i = 0; i < 100; ++i) GameObject::Create("I")->AddComponent<Inert>();
    GameObject::Create("P")->AddComponent<HookProbe>();
    engine->Frame();
    // Of the 101 components, just the one probe is counted.
    EXPECT_EQ(engine->scene().tickCount(kTickUpdate), 1);
    EXPECT_EQ(engine->scene().tickCount(kTickFixedUpdate), 1);
}

TEST_F(FrameOrder, InactiveObjectsAwakeWhenFirstActivated) {
    GameObject* go = GameObject::Create("Late");
    go->SetActive(false);
    go->AddComponent<HookProbe>();
    EXPECT_TRUE(Take().empty());
    engine->Frame();
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    // Both hooks come from SetActive directly; Start is absent because it waits for a frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
}


// A component that waits for its Start (its object inactive, or itself disabled) gets it
// in the first frame after it is switched on, however many frames went by first.
TEST_F(FrameOrder, AComponentLeftWaitingStartsInTheFrameAfterItIsSwitchedOn) {
    struct Case {
        const char* name;
        void (*switchOff)(GameObject*, Component*);
        void (*switchOn)(GameObject*, Component*);
    };
    const Case cases[] = {
        {"object", [](GameObject* go, Component*) { go->SetActive(false); },
         [](GameObject* go, Component*) { go->SetActive(true); }},
        {"component", [](GameObject*, Component* c) { c->setEnabled(false); },
         [](GameObject*, Component* c) { c->setEnabled(true); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject* go = GameObject::Create(k.name);
        GameObject::Create("Other")->AddComponent<Inert>();
        Component* probe = go->AddComponent<HookProbe>();
        // Switched off before any frame has run, so the probe is awake but its Start is still due.
        k.switchOff(go, probe);
        for (int i = 0; i < 3; ++i) engine->Frame();
        Take();
        k.switchOn(go, probe);
        engine->Frame();
        const std::vector<std::string> hooks = Take();
        EXPECT_EQ(std::count(hooks.begin(), hooks.end(), std::string(k.name) + ".Start"), 1);
        EXPECT_EQ(std::count(hooks.begin(), hooks.end(), std::string(k.name) + ".Update"), 1);
        engine->Frame();
        const std::vector<std::string> next = Take();
        EXPECT_EQ(std::count(next.begin(), next.end(), std::string(k.name) + ".Start"), 0);
        Object::Destroy(go);
        // Destruction takes effect at the end of a frame, so this one removes the probe before the
        // next case begins.
        engine->Frame();
    }
}

}  // namespace
}  // namespace tb

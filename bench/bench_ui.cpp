// Costs of the user-interface canvas in the frame: fitting and laying out, routing a
// dragging finger, and building the draw list. The empty frame is the baseline; the
// ratios and allocations are printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIModule.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "AllocationCounter.h"
#include "BenchEngine.h"

namespace tb {
namespace {

using bench::MakeEngine;
using bench::RunFrames;

// Three lists of twelve rows give 36 rows, each with one Image and one Text, which sets how much
// layout and drawing a HUD frame has to do.
constexpr int kRowsPerList = 12;
constexpr int kLists = 3;

// The cast is unchecked, so the object created here must carry a RectTransform. Callers pass
// spread anchors with a zero size to follow the parent, or coinciding anchors with a real size,
// such as 300 by 40 for a row.
RectTransform* Element(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(GameObject::Create(name, parent, true)->transform());
    rt->setAnchorMin(anchorMin);
    rt->setAnchorMax(anchorMax);
    rt->setSizeDelta(size);
    return rt;
}

// A finger that stays down and moves every frame, as while aiming.
class Finger : public EngineModule {
public:
    const char* name() const override { return "finger"; }
    void PollEvents() override {
        // The first poll only presses, so the press and the first move fall into separate polls.
        // No Up is ever pushed, which keeps the drag going for the whole measurement.
        if (!down_) {
            Input::PushPointer(PointerPhase::Down, {100, 100});
            down_ = true;
            return;
        }
        // The step runs from 0 to 99 and wraps, so x changes on each poll and y on every second
        // one. Step 99 gives (199, 149), and the next poll jumps back to (100, 100).
        step_ = (step_ + 1) % 100;
        Input::PushPointer(PointerPhase::Move, {100.0f + static_cast<float>(step_), 100.0f + static_cast<float>(step_ / 2)});
    }

private:
    bool down_ = false;
    int step_ = 0;
};

// Sits on the touch area and moves another element, so the knob pointer must be set before the
// first press: both handlers dereference it.
class Knob : public Component, public IPointerDownHandler, public IDragHandler {
public:
    RectTransform* knob = nullptr;
    void OnPointerDown(PointerEventData& e) override { knob->setPosition({e.position.x, e.position.y, 0}); }
    void OnDrag(PointerEventData& e) override { knob->setPosition({e.position.x, e.position.y, 0}); }
};

// A HUD like the game's: a joystick touch area under screens with lists of labelled rows.
UIModule* BuildHud(Engine& engine) {
    auto* ui = static_cast<UIModule*>(engine.AddModule(std::make_unique<UIModule>()));
    GameObject* stickCanvas = GameObject::Create("Joystick", nullptr, true);
    stickCanvas->AddComponent<Canvas>();
    RectTransform* area = Element("Area", stickCanvas->transform(), {0, 0}, {1, 1}, {0, 0});
    // Alpha 0 hides the area, but its raycastTarget is left alone, unlike that of the other images
    // here, because this is the element meant to catch the finger.
    area->gameObject()->AddComponent<Image>()->color.a = 0;
    auto* knob = area->gameObject()->AddComponent<Knob>();
    knob->knob = Element("Knob", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80});
    // The knob follows the finger and so lies right under it; taking it out of raycasts leaves the
    // hit to the area, which holds the handler.
    knob->knob->gameObject()->AddComponent<Image>()->raycastTarget = false;

    GameObject* screens = GameObject::Create("Screens", nullptr, true);
    // The screens sort above the joystick, so their rows and labels switch off raycastTarget to
    // let the finger through to the area below.
    screens->AddComponent<Canvas>()->sortingOrder = 1;
    for (int l = 0; l < kLists; ++l) {
        RectTransform* list = Element("List", screens->transform(), {0.1f, 0.1f}, {0.9f, 0.9f}, {0, 0});
        list->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 4;
        for (int r = 0; r < kRowsPerList; ++r) {
            RectTransform* row = Element("Row", list, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 40});
            auto* bg = row->gameObject()->AddComponent<Image>();
            bg->raycastTarget = false;
            bg->color = {1, 1, 1, 0.2f};
            RectTransform* label = Element("Label", row, {0, 0}, {1, 1}, {0, 0});
            auto* text = label->gameObject()->AddComponent<Text>();
            text->text = "Row " + std::to_string(r) + " of list " + std::to_string(l);
            text->raycastTarget = false;
        }
    }
    // These frames run before any timed loop, so the first-time work of the new objects stays out
    // of the results.
    engine.RunFrames(3);
    return ui;
}

void BM_EmptyFrame(benchmark::State& state) {
    auto engine = MakeEngine();
    RunFrames(state, *engine);
}
BENCHMARK(BM_EmptyFrame);

// The library may call a benchmark function several times with different iteration counts. Each
// call builds its own engine and HUD, outside the timed loop.
void BM_FrameWithHud(benchmark::State& state) {
    auto engine = MakeEngine();
    BuildHud(*engine);
    RunFrames(state, *engine);
}
BENCHMARK(BM_FrameWithHud);

void BM_FrameWithHudAndDraggingFinger(benchmark::State& state) {
    auto engine = MakeEngine();
    BuildHud(*engine);
    // Added after BuildHud, so the finger takes no part in the warm-up frames there.
    engine->AddModule(std::make_unique<Finger>());
    RunFrames(state, *engine);
}
BENCHMARK(BM_FrameWithHudAndDraggingFinger);

void BM_HudDrawList(benchmark::State& state) {
    auto engine = MakeEngine();
    UIModule* ui = BuildHud(*engine);
    // One build ahead of the count, so that what only the first build allocates is not charged to
    // the average.
    ui->BuildDrawList();
    const long before = tb::bench::allocations.load();
    size_t quads = 0, batches = 0;
    for (auto _ : state) {
        const UIDrawList& list = ui->BuildDrawList();
        quads = list.quads().size();
        batches = list.batches().size();
    }
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["batches"] = static_cast<double>(batches);
    // An average over the loop: 500 new allocations in 1000 iterations show as 0.5.
    state.counters["allocations/build"] =
        static_cast<double>(tb::bench::allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HudDrawList);

class CostReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Times are per iteration and keyed by name, so a later run of the same name replaces the
        // earlier one.
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // The ratios wait until the end because they need the times of several benchmarks. The keys
    // must match the registered function names exactly. An empty frame of 2 and a HUD frame of 10
    // print as 5.0.
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double empty = times_["BM_EmptyFrame"];
        std::printf("HUD frame / empty frame = %.1f; with a dragging finger = %.1f\n", times_["BM_FrameWithHud"] / empty,
                    times_["BM_FrameWithHudAndDraggingFinger"] / empty);
        std::printf("HUD draw list / empty frame = %.1f\n", times_["BM_HudDrawList"] / empty);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace
}  // namespace tb

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    tb::CostReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

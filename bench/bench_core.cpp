// Costs of the engine core's frame: ticking, skipping inert components, events and
// routines. Ratios against plain baselines are printed at the end.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"


#include "AllocationCounter.h"
#include "BenchEngine.h"
#include "TimesReporter.h"

namespace tb {
namespace {

using bench::MakeEngine;
using bench::RunFrames;

// Benchmarks build their own objects before the timed loop, so the set-up stays out of the
// figures. The three that time an engine frame also run one frame beforehand, which leaves the
// work of a first frame out. Afterwards the main function looks the fastest times up by benchmark
// name, with any argument after a slash, and divides them. Renaming a benchmark or changing its
// arguments therefore means changing those strings too, since an unknown name reads as 0.
class EmptyUpdate : public Component {
public:
    void Update() override { benchmark::ClobberMemory(); }
};

class Inert : public Component {};

struct Plain {
    virtual ~Plain() = default;
    virtual void Update() { benchmark::ClobberMemory(); }
};
struct PlainDerived : Plain {
    // The clobber makes the compiler assume memory changed, so the call cannot shrink to nothing.
    // EmptyUpdate has the same body, which leaves the dispatch as the difference.
    void Update() override { benchmark::ClobberMemory(); }
};

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> items;
    for (int i = 0; i < 1000; ++i) items.push_back(std::make_unique<PlainDerived>());
    for (auto _ : state)
        for (auto& p : items) p->Update();
}
BENCHMARK(BM_PlainVirtualLoop);

// The same 1000 components, called straight: the engine's overhead is what the frame adds.
void BM_PlainLoopOverComponents(benchmark::State& state) {
    auto engine = MakeEngine();
    std::vector<Component*> items;
    for (int i = 0; i < 1000; ++i) items.push_back(GameObject::Create("U")->AddComponent<EmptyUpdate>());
    for (auto _ : state)
        for (Component* c : items) c->Update();
}
BENCHMARK(BM_PlainLoopOverComponents);

void BM_FrameWith1000Updates(benchmark::State& state) {
    auto engine = MakeEngine();
    for (int i = 0; i < 1000; ++i) GameObject::Create("U")->AddComponent<EmptyUpdate>();
    engine->Frame();
    for (auto _ : state) engine->Frame();
}
BENCHMARK(BM_FrameWith1000Updates);

void BM_FrameWithInertComponents(benchmark::State& state) {
    auto engine = MakeEngine();
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("I")->AddComponent<Inert>();
    engine->Frame();
    for (auto _ : state) engine->Frame();
}
// The ratio at the end uses 0 and 10000; the run with 1000 appears in the console report alone.
BENCHMARK(BM_FrameWithInertComponents)->Arg(0)->Arg(1000)->Arg(10000);

struct Listener {
    int hits = 0;
    void On(int v) { hits += v; }
};

void BM_RaiseEventWith10Listeners(benchmark::State& state) {
    Event<int> e;
    Listener ls[10];
    for (Listener& l : ls) e.Subscribe(&l, &Listener::On);
    // Read after the subscriptions, so their allocations are left out. The counter is the total
    // over all iterations, not a figure per raise.
    long before = tb::bench::allocations.load();
    for (auto _ : state) e.Invoke(1);
    state.counters["allocations"] = static_cast<double>(tb::bench::allocations.load() - before);
}
BENCHMARK(BM_RaiseEventWith10Listeners);

class Waiter : public Component {
public:
    // Never finishes: it suspends until the next frame each time round, so the number of live
    // routines stays at 1000 while frames are timed.
    Routine Loop() {
        for (;;) co_await NextFrame{};
    }
};

void BM_Resume1000Routines(benchmark::State& state) {
    auto engine = MakeEngine();
    GameObject* go = GameObject::Create("W");
    Waiter* w = go->AddComponent<Waiter>();
    for (int i = 0; i < 1000; ++i) w->StartCoroutine(w->Loop());
    engine->Frame();
    long before = tb::bench::allocations.load();
    for (auto _ : state) engine->Frame();
    state.counters["allocations"] = static_cast<double>(tb::bench::allocations.load() - before);
}
BENCHMARK(BM_Resume1000Routines);

}  // namespace
}  // namespace tb

int main(int argc, char** argv) {
    tb::bench::TimesReporter r;
    tb::bench::RunQuietly(argc, argv, r);
    // A benchmark that was filtered out has time 0, so this check also prevents a division by
    // zero. A plain loop of 2000 ns and a frame of 3000 ns print 1.50.
    if (double plain = r.time("BM_PlainLoopOverComponents"); plain > 0)
        std::printf("ratio: frame of 1000 empty Updates / a plain loop of the same 1000 virtual calls = %.2f (goal <= 1.5)\n",
                    r.time("BM_FrameWith1000Updates") / plain);
    if (double small = r.time("BM_PlainVirtualLoop"); small > 0)
        std::printf("ratio: frame of 1000 empty Updates / 1000 virtual calls on small packed objects = %.2f\n",
                    r.time("BM_FrameWith1000Updates") / small);
    // The "/0" is the benchmark's argument, the run without any inert components.
    if (double zero = r.time("BM_FrameWithInertComponents/0"); zero > 0)
        std::printf("ratio: frame with 10000 inert components / with none = %.2f (goal ~1: not visited)\n",
                    r.time("BM_FrameWithInertComponents/10000") / zero);
    benchmark::Shutdown();
    return 0;
}

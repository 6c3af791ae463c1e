// What the frame-rate governor and the administrator's screen cost: the governor's
// measurement of one frame (with and without its readout, which it rebuilds every 20th
// frame), and one UpdateButtons of the administrator's twelve rows, against a whole
// headless frame of the game scene on its main menu in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "AllocationCounter.h"
#include "BenchEngine.h"
#include "TimesReporter.h"
#include "game/flow/KelGameManager.h"
#include "game/look/OptimizeFPS.h"
#include "game/ui/AdminSettingsScreen.h"
#include "platform/app/StandardModules.h"
#include "platform/render/GraphicsClass.h"

namespace tb {
namespace {

std::unique_ptr<Engine> StartGameScene(benchmark::State& state) {
    auto engine = bench::MakeEngine();
    StandardModules::Install(*engine);
    GraphicsClass::Force(GpuClass::Hardware);
    if (!engine->LoadSceneNow(1) || !game::OptimizeFPS::instance || !game::AdminSettingsScreen::view) {
        state.SkipWithError("the game scene, its governor or its administrator's screen did not load");
        return nullptr;
    }
    engine->RunFrames(3);
    // Past the single adaptation: the steady cost of every later frame.
    game::OptimizeFPS::instance->counter = 1000;
    return engine;
}

void BM_GameSceneFrame(benchmark::State& state) {
    auto engine = StartGameScene(state);
    if (engine) bench::RunFrames(state, *engine);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_GovernorFrame(benchmark::State& state) {
    auto engine = StartGameScene(state);
    if (!engine) return;
    game::OptimizeFPS& governor = *game::OptimizeFPS::instance;
    if (state.range(0)) governor.StartShowFPS();
    const long before = bench::allocations.load();
    for (auto _ : state) governor.MeasureFrame(1.0f / 60.0f);
    state.counters["allocations/frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GovernorFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UpdateButtons(benchmark::State& state) {
    auto engine = StartGameScene(state);
    if (!engine) return;
    game::AdminSettingsScreen& admin = *game::AdminSettingsScreen::view;
    for (auto _ : state) admin.UpdateButtons();
}
BENCHMARK(BM_UpdateButtons)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tb

int main(int argc, char** argv) {
    tb::bench::TimesReporter r;
    tb::bench::RunQuietly(argc, argv, r);
    const double frame = r.time("BM_GameSceneFrame");
    const double quiet = r.time("BM_GovernorFrame/0"), shown = r.time("BM_GovernorFrame/1");
    const double buttons = r.time("BM_UpdateButtons");
    if (frame > 0 && quiet > 0 && shown > 0)
        std::printf("governor: %.4f us a frame (%.4f us with the readout), %.3f%% of a %.1f us game-scene frame (aim < 1%%)\n",
                    quiet, shown, 100.0 * shown / frame, frame);
    if (frame > 0 && buttons > 0)
        std::printf("administrator's screen: UpdateButtons %.2f us, %.2f game-scene frames\n", buttons, buttons / frame);
    benchmark::Shutdown();
    return 0;
}

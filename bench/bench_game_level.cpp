// Headless play of the busiest level: the cost of one frame of the whole game (physics,
// routines, the canvas, every level object moving), and how much faster than real time
// the game runs without a window.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "AllocationCounter.h"
#include "BenchEngine.h"
#include "TimesReporter.h"
#include "game/core/KelGameManager.h"
#include "platform/app/StandardModules.h"
#include "platform/core/PlayerPrefs.h"

namespace tb {
namespace {

void BM_FrameOfLevel(benchmark::State& state) {
    auto engine = bench::MakeEngine();
    StandardModules::Install(*engine);
    PlayerPrefs::SetInt("level", static_cast<int>(state.range(0)));
    if (!engine->LoadSceneNow(1)) return state.SkipWithError("the game scene did not load");
    engine->RunFrames(2);
    if (game::KelGameManager::instance) game::KelGameManager::instance->StartLevel();
    bench::RunFrames(state, *engine);
}
BENCHMARK(BM_FrameOfLevel)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tb

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    tb::bench::TimesReporter r;
    benchmark::RunSpecifiedBenchmarks(&r);
    for (const char* name : {"BM_FrameOfLevel/1", "BM_FrameOfLevel/20"})
        if (const double us = r.time(name); us > 0)  // the benchmarks report in microseconds
            std::printf("%s: %.1f us a frame, headless play %.0f times faster than real time (goal >= 500)\n", name, us,
                        (1e6 / 60.0) / us);
    benchmark::Shutdown();
    return 0;
}

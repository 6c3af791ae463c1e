#pragma once
// A quiet headless engine for benchmarks, and the loop that times its frames and counts
// their allocations. Include AllocationCounter.h in the same program.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace tb::bench {

inline std::unique_ptr<Engine> MakeEngine() {
    Debug::SetConsoleEnabled(false);
    EngineOptions o;
    o.headless = true;
    o.dataPath = std::filesystem::temp_directory_path() / "towerbird-bench";
    o.syncStoreWrites = false;
    return std::make_unique<Engine>(o);
}

// Warms up for three frames, then times one frame per iteration.
inline void RunFrames(benchmark::State& state, Engine& engine) {
    engine.RunFrames(3);
    const long before = allocations.load();
    for (auto _ : state) engine.Frame();
    state.counters["allocations/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}

}  // namespace tb::bench

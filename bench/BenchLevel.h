#pragma once
// The game scene at a level, started as the first touch starts it, for the benchmarks of
// the whole game. Include BenchEngine.h (and AllocationCounter.h) in the same program.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchEngine.h"
#include "game/climber/NewPlayer.h"
#include "game/flow/KelGameManager.h"
#include "game/level_objects/LevelHandler.h"
#include "platform/app/StandardModules.h"
#include "platform/core/PlayerPrefs.h"

namespace tb::bench {

// The level with the most moving parts, the one the frame goals are set on.
constexpr int kBusiestLevel = 20;

// Null (and the benchmark skipped) when the scene did not load: a level that failed to
// build would leave frames of next to nothing to time.
inline std::unique_ptr<Engine> StartLevel(benchmark::State& state, int level) {
    auto engine = MakeEngine();
    StandardModules::Install(*engine);
    PlayerPrefs::SetInt("level", level);
    if (!engine->LoadSceneNow(1)) {
        state.SkipWithError("the game scene did not load");
        return nullptr;
    }
    engine->RunFrames(2);
    if (!game::KelGameManager::instance || !game::LevelHandler::LoadedLevel || !game::NewPlayer::instance) {
        state.SkipWithError("the level or its bird was not built");
        return nullptr;
    }
    game::KelGameManager::instance->StartLevel();
    return engine;
}

}  // namespace tb::bench

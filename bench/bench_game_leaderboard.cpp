// The leaderboard's costs: the slice query on the shipped database (against counting the
// players above one score, the query it makes twice), and a frame of the game with the
// board open and its 51 rows moving (against the same frame on the main menu).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "AllocationCounter.h"
#include "BenchEngine.h"
#include "TimesReporter.h"
#include "game/leaderboard/LeaderBoardExampleScreen.h"
#include "game/leaderboard/LeaderboardDB.h"
#include "platform/app/StandardModules.h"

namespace tb {
namespace {

using game::LeaderboardDB;

// The writable copy made afresh from the package.
std::unique_ptr<Engine> StartBoard() {
    auto engine = bench::MakeEngine();
    std::filesystem::remove(engine->options().dataPath / LeaderboardDB::leaderboardDBFileName);
    LeaderboardDB db;
    return engine;
}

// The screen's start: a first start copies the package and checks the copy; a later one
// checks the copy it finds.
void BM_SetupDB(benchmark::State& state) {
    auto engine = bench::MakeEngine();
    const auto file = engine->options().dataPath / LeaderboardDB::leaderboardDBFileName;
    const bool first = state.range(0) == 1;
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            std::filesystem::remove(file);
            state.ResumeTiming();
        }
        LeaderboardDB db;
    }
}
BENCHMARK(BM_SetupDB)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_CountAbove(benchmark::State& state) {
    auto engine = StartBoard();
    for (auto _ : state) benchmark::DoNotOptimize(LeaderboardDB::GetLeaderboardPlace(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_CountAbove)->Arg(50)->Unit(benchmark::kMicrosecond);

// From 0 to 100 points the slice is cut at 51 rows; from 40000 to 52000 it is near the top.
void BM_GetLeaderboard(benchmark::State& state) {
    auto engine = StartBoard();
    const int from = static_cast<int>(state.range(0)), to = static_cast<int>(state.range(1));
    size_t rows = 0;
    for (auto _ : state) rows = LeaderboardDB::GetLeaderboard(from, to).playerList.size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_GetLeaderboard)->Args({0, 100})->Args({40000, 52000})->Unit(benchmark::kMicrosecond);

std::unique_ptr<Engine> StartGame(benchmark::State& state) {
    auto engine = bench::MakeEngine();
    StandardModules::Install(*engine);
    if (!engine->LoadSceneNow(1) || !game::LeaderBoardExampleScreen::instance) {
        state.SkipWithError("the game scene or its leaderboard did not load");
        return nullptr;
    }
    engine->RunFrames(2);
    return engine;
}

void BM_FrameOfMenu(benchmark::State& state) {
    auto engine = StartGame(state);
    if (engine) bench::RunFrames(state, *engine);
}
BENCHMARK(BM_FrameOfMenu)->Unit(benchmark::kMicrosecond);

// The count carries the column and steps rows down for about four seconds; each time it
// ends the board is shown and counted again, outside the timed frames.
void BM_FrameOfBoard(benchmark::State& state) {
    auto engine = StartGame(state);
    if (!engine) return;
    game::LeaderBoardScript& board = *game::LeaderBoardExampleScreen::instance->leaderBoard;
    auto restart = [&] {
        game::LeaderBoardExampleScreen::instance->Show();
        engine->RunFrames(4);  // past the count's first wait
    };
    restart();
    const size_t rows = board.list.size();
    long restarts = 0;
    for (auto _ : state) {
        if (!board.countCR || board.parent->localPosition().y <= -28.0f * board.steps) {
            state.PauseTiming();
            restart();
            ++restarts;
            state.ResumeTiming();
        }
        engine->Frame();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_FrameOfBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tb

int main(int argc, char** argv) {
    tb::bench::TimesReporter r;
    tb::bench::RunQuietly(argc, argv, r);
    const double count = r.time("BM_CountAbove/50");
    for (const char* name : {"BM_GetLeaderboard/0/100", "BM_GetLeaderboard/40000/52000"})
        if (const double us = r.time(name); us > 0 && count > 0)
            std::printf("%s: %.1f us (%.0f rows), %.1f times one count of the players above a score\n", name, us,
                        r.counter(name, "rows"), us / count);
    if (const double first = r.time("BM_SetupDB/1"), again = r.time("BM_SetupDB/0"); first > 0 && again > 0)
        std::printf("the screen's start: %.0f us with the copy from the package, %.0f us finding it\n", first, again);
    const double menu = r.time("BM_FrameOfMenu"), board = r.time("BM_FrameOfBoard");
    if (menu > 0 && board > 0)
        std::printf("a frame with the board open and %.0f rows moving: %.1f us, %.2f times the menu's %.1f us "
                    "(the board's own share %.1f us)\n",
                    r.counter("BM_FrameOfBoard", "rows"), board, board / menu, menu, board - menu);
    benchmark::Shutdown();
    return 0;
}

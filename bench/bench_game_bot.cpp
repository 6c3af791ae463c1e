// The level bot at work: how many levels it wins a minute (searching from scratch, with
// its polish for a shorter win included), and how many frames a second the whole game
// runs headless while it plays a committed replay.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "TimesReporter.h"
#include "game/bot/GameRun.h"
#include "game/bot/LevelBot.h"
#include "platform/core/Debug.h"
#include "platform/core/Replay.h"

namespace tb {

std::filesystem::path Scratch() {
    return std::filesystem::temp_directory_path() / ("towerbird-bench-bot-" + std::to_string(getpid()));
}

namespace {

const std::filesystem::path kAssets = "assets";

// Levels 1 to 3: cling and fling, a corner, a tap past metal.
void BM_BotWinsLevel(benchmark::State& state) {
    int won = 0;
    for (auto _ : state) {
        game::LevelBot::Options o;
        o.level = static_cast<int>(state.range(0));
        o.assetsPath = kAssets;
        o.dataPath = Scratch();
        const game::LevelBot::Result r = game::LevelBot(o).Search();
        if (r.won) ++won;
        state.counters["runs"] = r.runs;
        state.counters["throws"] = r.flings;
    }
    if (!won) state.SkipWithError("the bot did not win the level");
}
BENCHMARK(BM_BotWinsLevel)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

void BM_HeadlessReplayFrames(benchmark::State& state) {
    std::string error;
    std::optional<Replay> replay = Replay::Load(kAssets / "Replays/Level20.replay", error);
    if (!replay) return state.SkipWithError(error.c_str());
    int64_t frames = 0;
    for (auto _ : state) {
        game::GameRun run({20, kAssets, Scratch(), {}});
        run.Play(*replay);
        run.RunToEnd(replay->lastFrame() + game::GameRun::kReplayGrace);
        frames += run.frame();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessReplayFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tb

int main(int argc, char** argv) {
    tb::bench::TimesReporter r;
    tb::bench::RunQuietly(argc, argv, r);
    double seconds = 0;
    int levels = 0;
    for (const char* name : {"BM_BotWinsLevel/1", "BM_BotWinsLevel/2", "BM_BotWinsLevel/3"})
        if (const double s = r.time(name); s > 0) seconds += s, ++levels;
    if (levels)
        std::printf("bot: %.1f levels won a minute (levels 1-%d, searched from scratch on one core)\n",
                    60.0 * levels / seconds, levels);
    if (const double fps = r.counter("BM_HeadlessReplayFrames", "fps"); fps > 0)
        std::printf("headless play of level 20's replay: %.0f frames a second, %.0f times real time\n", fps,
                    fps / 60.0);
    std::error_code ec;
    std::filesystem::remove_all(tb::Scratch(), ec);
    benchmark::Shutdown();
    return 0;
}

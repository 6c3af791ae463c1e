// Headless real play: each level's committed replay, from its first touch to the win,
// the set-up (loading the scene, building the level) left out. It prints the cost of one
// frame of the whole game (physics, routines, the canvas, every level object moving),
// how much faster than real time the game runs without a window, and how the frame
// compares with the Bullet work it holds: the step, and the step plus the game's ray and
// sphere casts. For the busiest level and for the median level of the twenty. Apart from
// those, the busiest level's line gives the time Bullet takes outside the step to update
// the bounds of colliders that moved (the sync before a query or step does it).
//
// The Bullet figures are timed inside the same frames of play: the physics world times
// its own stepSimulation call and its queries (SetTimingBullet), on the real world, with
// the crushers, platforms and spinners where play put them and the bird as it is. The
// timed frames run in a benchmark of their own (the same replay, the same frames: play
// is deterministic), so the frame time is read without the clock reads.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "TimesReporter.h"
#include "game/bot/CommittedReplays.h"
#include "game/bot/GameRun.h"
#include "platform/core/Replay.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"

namespace tb {
namespace {

constexpr int kLevels = 20;
constexpr int kBusiestLevel = 20;

std::filesystem::path Scratch() {
    return std::filesystem::temp_directory_path() / ("towerbird-bench-level-" + std::to_string(getpid()));
}

// The processor time of this thread: the machine is shared, and the time other work
// takes the processor away is not the frame's.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// One replay played from a fresh run; what the frames of play cost.
struct Play {
    double seconds = 0;       // the frames of play, processor time
    double stepSeconds = 0;   // Bullet's stepSimulation inside them (timing on only)
    double querySeconds = 0;  // Bullet's queries inside them (timing on only)
    double boundsSeconds = 0; // Bullet's bounds updates of moved objects outside the step
    int frames = 0;
    bool won = false;
};

// Nothing when the level or its replay could not be had (the benchmark says why).
std::optional<Play> PlayReplay(benchmark::State& state, int level, bool timeBullet) {
    game::GameRun run({level, {}, Scratch(), {}});
    if (!run.ok()) {
        state.SkipWithError(run.error().c_str());
        return std::nullopt;
    }
    const std::optional<Replay> replay = game::CommittedReplays::Own(level);
    if (!replay) {
        state.SkipWithError("the level has no committed replay");
        return std::nullopt;
    }
    run.Play(*replay);
    PhysicsWorld& world = PhysicsModule::AddTo(run.engine()).world();
    world.SetTimingBullet(timeBullet);
    const auto steps = world.bulletStepTime(), queries = world.bulletQueryTime(), bounds = world.bulletBoundsTime();
    const int first = run.frame();
    const int last = replay->lastFrame() + game::GameRun::kReplayGrace;
    const double start = ThreadSeconds();
    const bool won = run.RunToEnd(last);
    Play p;
    p.seconds = ThreadSeconds() - start;
    p.stepSeconds = std::chrono::duration<double>(world.bulletStepTime() - steps).count();
    p.querySeconds = std::chrono::duration<double>(world.bulletQueryTime() - queries).count();
    p.boundsSeconds = std::chrono::duration<double>(world.bulletBoundsTime() - bounds).count();
    p.frames = run.frame() - first;
    p.won = won;
    world.SetTimingBullet(false);
    return p;
}

// Each iteration plays the whole replay; its time is the mean frame of play.
void BM_FrameOfReplay(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const std::optional<Play> p = PlayReplay(state, level, false);
        if (!p) return;
        if (!p->won) return state.SkipWithError("the committed replay did not win");
        state.SetIterationTime(p->seconds / p->frames);
        state.counters["frames"] = p->frames;
    }
}

// The same frames with Bullet timed; the iteration's time is the step time a frame,
// its counter the query time a frame.
void BM_BulletOfReplay(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double queryUs = 0, boundsUs = 0;
    for (auto _ : state) {
        const std::optional<Play> p = PlayReplay(state, level, true);
        if (!p) return;
        state.SetIterationTime(p->stepSeconds / p->frames);
        queryUs += 1e6 * p->querySeconds / p->frames;
        boundsUs += 1e6 * p->boundsSeconds / p->frames;
    }
    // Averaged over the iterations, as the step time is.
    state.counters["query_us/frame"] = queryUs / static_cast<double>(state.iterations());
    state.counters["bounds_us/frame"] = boundsUs / static_cast<double>(state.iterations());
}

void Levels(benchmark::internal::Benchmark* b) {
    for (int level = 1; level <= kLevels; ++level) b->Arg(level);
    b->UseManualTime()->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(false)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_FrameOfReplay)->Apply(Levels);
BENCHMARK(BM_BulletOfReplay)->Apply(Levels);

struct Figures {
    double frameUs, stepUs, queryUs, boundsUs;
    double timesRealTime() const { return (1e6 / 60.0) / frameUs; }
    double overStep() const { return frameUs / stepUs; }
    double overStepAndQueries() const { return frameUs / (stepUs + queryUs); }
};

std::optional<Figures> FiguresOf(const bench::TimesReporter& r, int level) {
    const std::string arg = "/" + std::to_string(level);
    const double frame = r.time("BM_FrameOfReplay" + arg), step = r.time("BM_BulletOfReplay" + arg);
    if (!(frame > 0) || !(step > 0)) return std::nullopt;
    return Figures{frame, step, r.counter("BM_BulletOfReplay" + arg, "query_us/frame"),
                   r.counter("BM_BulletOfReplay" + arg, "bounds_us/frame")};
}

void Print(const char* what, const Figures& f) {
    std::printf("%s: %.1f us a frame, %.0f times real time (goal >= 2000); Bullet step %.2f us, queries %.2f us a "
                "frame; frame / step = %.1f, frame / (step + queries) = %.2f (goal <= 1.5)\n",
                what, f.frameUs, f.timesRealTime(), f.stepUs, f.queryUs, f.overStep(), f.overStepAndQueries());
    std::printf("  and Bullet's bounds updates of moved objects outside the step: %.2f us a frame; frame / all of "
                "Bullet's work = %.2f\n",
                f.boundsUs, f.frameUs / (f.stepUs + f.queryUs + f.boundsUs));
    // What the ratio's goal leaves for everything that is not Bullet's step or queries.
    const double allowed = 0.5 * (f.stepUs + f.queryUs), spent = f.frameUs - f.stepUs - f.queryUs;
    std::printf("  the rest of the frame (the game, this engine, Bullet's bounds updates): %.2f us; a ratio of 1.5 "
                "leaves it %.2f us\n",
                spent, allowed);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace
}  // namespace tb

int main(int argc, char** argv) {
    tb::bench::TimesReporter r;
    tb::bench::RunQuietly(argc, argv, r);
    std::vector<double> frame, step, query, timesReal, overStep, overBoth;
    for (int level = 1; level <= tb::kLevels; ++level) {
        const std::optional<tb::Figures> f = tb::FiguresOf(r, level);
        if (!f) continue;
        if (level == tb::kBusiestLevel) tb::Print("busiest level (20)", *f);
        frame.push_back(f->frameUs);
        step.push_back(f->stepUs);
        query.push_back(f->queryUs);
        timesReal.push_back(f->timesRealTime());
        overStep.push_back(f->overStep());
        overBoth.push_back(f->overStepAndQueries());
    }
    if (!frame.empty())
        std::printf("median of %zu levels: %.1f us a frame, %.0f times real time; Bullet step %.2f us, queries %.2f "
                    "us a frame; frame / step = %.1f, frame / (step + queries) = %.2f\n",
                    frame.size(), tb::Median(frame), tb::Median(timesReal), tb::Median(step), tb::Median(query),
                    tb::Median(overStep), tb::Median(overBoth));
    benchmark::Shutdown();
    return 0;
}

// Headless play of the busiest level: the cost of one frame of the whole game (physics,
// routines, the canvas, every level object moving), how much faster than real time the
// game runs without a window, and how the frame compares with the Bullet step it holds.
//
// The Bullet figure is timed inside the same frames of play: the physics world times
// its own stepSimulation call (SetTimingBulletSteps), on the real world, with the
// crushers, platforms and spinners where play put them and the bird as it is. Stepping
// a copy of the world or a frozen one by hand would leave out what play feeds Bullet
// (kinematic bodies moved each step, AABBs refreshed, contacts made and lost), and a
// world rebuilt in Bullet alone would have to copy every collider's placement again.
// The timed frames run in a benchmark of their own, so the frame time is read without
// the clock reads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "AllocationCounter.h"
#include "BenchEngine.h"
#include "BenchLevel.h"
#include "TimesReporter.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"

namespace tb {
namespace {

using bench::kBusiestLevel;
using bench::StartLevel;

void BM_FrameOfLevel(benchmark::State& state) {
    auto engine = StartLevel(state, static_cast<int>(state.range(0)));
    if (engine) bench::RunFrames(state, *engine);
}
BENCHMARK(BM_FrameOfLevel)->Arg(1)->Arg(kBusiestLevel)->Unit(benchmark::kMicrosecond);

// The same frames of play; each iteration's time is the Bullet step time inside it (0
// for a frame without a fixed step: 1/60-second frames take 5 steps of 0.02 s in 6).
// Beside it, the Bullet time of the queries the game makes in those frames (its rays
// and sphere casts), which is Bullet's work too but not the step.
void BM_BulletStepsOfLevel(benchmark::State& state) {
    auto engine = StartLevel(state, static_cast<int>(state.range(0)));
    if (!engine) return;
    PhysicsWorld& world = PhysicsModule::AddTo(*engine).world();
    engine->RunFrames(3);
    world.SetTimingBullet(true);
    const uint64_t stepsBefore = world.stepCount();
    const auto queriesBefore = world.bulletQueryTime();
    for (auto _ : state) {
        const auto before = world.bulletStepTime();
        engine->Frame();
        state.SetIterationTime(std::chrono::duration<double>(world.bulletStepTime() - before).count());
    }
    world.SetTimingBullet(false);
    const double frames = static_cast<double>(state.iterations());
    state.counters["steps/frame"] = static_cast<double>(world.stepCount() - stepsBefore) / frames;
    state.counters["query_us/frame"] =
        std::chrono::duration<double, std::micro>(world.bulletQueryTime() - queriesBefore).count() / frames;
}
// A short minimum: the time counted is a small part of the time the frames take.
BENCHMARK(BM_BulletStepsOfLevel)->Arg(kBusiestLevel)->UseManualTime()->MinTime(0.1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tb

int main(int argc, char** argv) {
    tb::bench::TimesReporter r;
    tb::bench::RunQuietly(argc, argv, r);
    for (const char* name : {"BM_FrameOfLevel/1", "BM_FrameOfLevel/20"})
        if (const double us = r.time(name); us > 0)  // the benchmarks report in microseconds
            std::printf("%s: %.1f us a frame, headless play %.0f times faster than real time (goal >= 500)\n", name, us,
                        (1e6 / 60.0) / us);
    const double frame = r.time("BM_FrameOfLevel/20"), bullet = r.time("BM_BulletStepsOfLevel/20");
    const double steps = r.counter("BM_BulletStepsOfLevel/20", "steps/frame");
    const double queries = r.counter("BM_BulletStepsOfLevel/20", "query_us/frame");
    if (frame > 0 && bullet > 0 && steps > 0) {
        std::printf("level 20: Bullet steps %.2f us a frame (%.2f us a step, %.2f steps a frame); "
                    "frame / raw Bullet steps = %.1f (aim <= 2)\n",
                    bullet, bullet / steps, steps, frame / bullet);
        std::printf("level 20: the game's Bullet queries %.2f us a frame; frame / (Bullet steps + queries) = %.1f\n",
                    queries, frame / (bullet + queries));
    }
    benchmark::Shutdown();
    return 0;
}

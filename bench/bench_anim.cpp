// Costs of the animation step: tweens and animators advanced by the frame. The empty
// frame is the baseline; per-item costs and allocations are printed at the end.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"


#include "AllocationCounter.h"
#include "BenchEngine.h"
#include "TimesReporter.h"

namespace tb {
namespace {

using bench::MakeEngine;
using bench::RunFrames;

constexpr int kTweens = 1000;
constexpr int kAnimators = 100;

void BM_EmptyFrame(benchmark::State& state) {
    auto engine = MakeEngine();
    RunFrames(state, *engine);
}
BENCHMARK(BM_EmptyFrame);

// Endless tweens of every kind, so the count stays the same for the whole run.
void BM_FrameWith1000Tweens(benchmark::State& state) {
    auto engine = MakeEngine();
    for (int i = 0; i < kTweens; ++i) {
        Transform* t = GameObject::Create("T")->transform();
        switch (i % 3) {
            case 0: Tween::Move(t, {1, 2, 3}, 0.5f).SetLoops(-1, LoopType::Yoyo); break;
            case 1: Tween::Rotate(t, Vector3(0, 170, 0), 0.7f).SetEase(Ease::OutSine).SetLoops(-1); break;
            default: Tween::ScaleZ(t, 0.0f, 0.4f).SetEase(Ease::InOutBounce).SetLoops(-1); break;
        }
    }
    RunFrames(state, *engine);
}
BENCHMARK(BM_FrameWith1000Tweens);

// Eggs playing their looping idle clip, each with its model child.
void BM_FrameWith100Animators(benchmark::State& state) {
    auto engine = MakeEngine();
    auto* controller = Resources::Load<AnimatorController>("Animation/Egg/Egg");
    if (!controller) return state.SkipWithError("assets/Animation/Egg/Egg not found");
    for (int i = 0; i < kAnimators; ++i) {
        GameObject* egg = GameObject::Create("Egg");
        GameObject::Create("Model", egg->transform());
        egg->AddComponent<Animator>()->controller = controller;
    }
    RunFrames(state, *engine);
}
BENCHMARK(BM_FrameWith100Animators);

}  // namespace
}  // namespace tb

int main(int argc, char** argv) {
    tb::bench::TimesReporter r;
    tb::bench::RunQuietly(argc, argv, r);
    if (const double empty = r.time("BM_EmptyFrame"); empty > 0) {
        const double tweens = r.time("BM_FrameWith1000Tweens"), animators = r.time("BM_FrameWith100Animators");
        std::printf("per tween and frame: %.1f ns (frame of %d tweens / empty frame = %.1f)\n",
                    (tweens - empty) / tb::kTweens, tb::kTweens, tweens / empty);
        std::printf("per animator and frame: %.1f ns (frame of %d animators / empty frame = %.1f)\n",
                    (animators - empty) / tb::kAnimators, tb::kAnimators, animators / empty);
    }
    benchmark::Shutdown();
    return 0;
}

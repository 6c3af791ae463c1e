// Costs of the overlay indicators and the bending shader on the busiest level.
//
// Indicators: a headless frame of play with 50 rating indicators on the game screen's
// overlay (half following level objects, half marking fixed points, many of them off
// screen and clamped to the edges) against the same frame with none.
//
// Bending: the busiest level's picture as its camera sees it (540 x 960 on llvmpipe,
// shadows on), drawn with the plain lit shader, with every lit material switched to the
// bending one at rest, and with the world bent. The frame is gathered once and drawn
// again each iteration, read back so the CPU waits for llvmpipe.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "BenchEngine.h"
#include "BenchLevel.h"
#include "TimesReporter.h"
#include "game/ui/TargetIndicator.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderFrame.h"

namespace tb {
namespace {

using bench::kBusiestLevel;
using bench::StartLevel;

void AddIndicators(int count) {
    const Prefab* indicator = Resources::Load<Prefab>("UI/TargetHitIndicator");
    Transform* level = game::LevelHandler::LoadedLevel->transform();
    for (int i = 0; i < count; ++i) {
        auto* t = Instantiate(indicator)->GetComponent<game::TargetIndicator>();
        if (i % 2 == 0)
            t->Init(level->GetChild(i % level->childCount()));
        else
            t->Init(Vector3{float(i % 7) * 3.0f - 9.0f, float(i) * 1.5f, -4.0f});
        t->SetTarget(static_cast<game::TargetRing::TargetResult>(i % 3));
    }
}

void BM_FrameWithIndicators(benchmark::State& state) {
    auto engine = StartLevel(state, kBusiestLevel);
    if (!engine) return;
    AddIndicators(static_cast<int>(state.range(0)));
    engine->RunFrames(40);  // past the pop-in: what stays on screen
    bench::RunFrames(state, *engine);
}
BENCHMARK(BM_FrameWithIndicators)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

constexpr int kWidth = 540, kHeight = 960;

enum class Shading { Plain = 0, BendingAtRest = 1, BendingBent = 2 };

void BM_DrawBusiestLevel(benchmark::State& state) {
    const auto shading = static_cast<Shading>(state.range(0));
    auto engine = StartLevel(state, kBusiestLevel);
    if (!engine) return;
    engine->RunFrames(30);
    std::string error;
    auto device = GraphicsDevice::CreateOffscreen(kWidth, kHeight, &error);
    if (!device) return state.SkipWithError(error.c_str());
    QualitySettings::SetQualityLevel(0);
    ForwardRenderer renderer(*device);
    RenderFrame frame;
    Camera* camera = Camera::main();
    if (!camera) return state.SkipWithError("no main camera");
    FrameBuilder::Build(*camera, Time::time(), frame);
    if (frame.camera.view.pixelRect.width != kWidth || frame.camera.view.pixelRect.height != kHeight)
        return state.SkipWithError("the headless screen is not the game's 540 x 960");

    // Bending copies of the lit materials, drawn in their place.
    std::map<const Material*, std::unique_ptr<Material>> bending;
    if (shading != Shading::Plain)
        for (DrawItem& item : frame.items) {
            if (item.material->shader->kind() != ShaderKind::Lit) continue;
            auto& copy = bending[item.material];
            if (!copy) {
                copy = std::make_unique<Material>(*item.material);
                copy->shader = Shader::Find("Standard Bend");
            }
            item.material = copy.get();
        }
    Shader::ClearGlobals();
    if (shading == Shading::BendingBent) {
        // The world curving away below the camera, as Scenes/BendShowcase shows it.
        Shader::SetGlobalVector("_BendAmount", Vector4(0, -0.0025f, 0, 0));
        Shader::SetGlobalVector("_BendOrigin", Vector4(frame.camera.view.position, 0));
        Shader::SetGlobalVector("_Center", Vector4(frame.camera.view.position, 0));
        Shader::SetGlobalFloat("_BendFalloff", 6.0f);
        Shader::SetGlobalFloat("_Power", 2.0f);
    }
    for (auto _ : state) {
        renderer.BeginFrame();
        renderer.RenderCamera(frame);
        renderer.EndFrame();
        Bitmap picture = device->ReadPixels();
        benchmark::DoNotOptimize(picture.data());
    }
    state.counters["draws"] = renderer.stats().drawCalls;
    state.counters["culled"] = renderer.stats().culled;
    Shader::ClearGlobals();
}
BENCHMARK(BM_DrawBusiestLevel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace tb

int main(int argc, char** argv) {
    tb::bench::TimesReporter r;
    tb::bench::RunQuietly(argc, argv, r);
    const double none = r.time("BM_FrameWithIndicators/0"), fifty = r.time("BM_FrameWithIndicators/50");
    if (none > 0 && fifty > 0)
        std::printf(
            "level 20 headless: %.1f us a frame with 50 indicators, %.1f us without (x%.2f; %.2f us an "
            "indicator), %.0f allocations a frame\n",
            fifty, none, fifty / none, (fifty - none) / 50.0,
            r.counter("BM_FrameWithIndicators/50", "allocations/frame"));
    const double plain = r.time("BM_DrawBusiestLevel/0"), rest = r.time("BM_DrawBusiestLevel/1"),
                 bent = r.time("BM_DrawBusiestLevel/2");
    if (plain > 0 && rest > 0 && bent > 0)
        std::printf(
            "level 20 drawn at 540 x 960: plain %.2f ms, bending shader at rest %.2f ms (x%.2f), world bent "
            "%.2f ms (x%.2f: nothing culled, %.0f draws against %.0f with %.0f items culled)\n",
            plain, rest, rest / plain, bent, bent / plain, r.counter("BM_DrawBusiestLevel/2", "draws"),
            r.counter("BM_DrawBusiestLevel/0", "draws"), r.counter("BM_DrawBusiestLevel/0", "culled"));
    benchmark::Shutdown();
    return 0;
}

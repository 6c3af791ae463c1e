// Cost of drawing on Mesa's llvmpipe through surfaceless EGL at the game's 540 x 960:
// a frame of 500 lit boxes in 5 materials against a frame that only clears and reads
// back. Ratios and draw counts are printed at the end.
#include <benchmark/benchmark.h>

#include "TimesReporter.h"

#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/QualitySettings.h"

namespace tb {
namespace {

constexpr int kWidth = 540, kHeight = 960;

GraphicsDevice& Device() {
    static std::unique_ptr<GraphicsDevice> device = [] {
        std::string error;
        auto d = GraphicsDevice::CreateOffscreen(kWidth, kHeight, &error);
        if (!d) std::fprintf(stderr, "no offscreen device: %s\n", error.c_str()), std::exit(1);
        return d;
    }();
    return *device;
}

ForwardRenderer& Renderer() {
    static ForwardRenderer renderer(Device());
    return renderer;
}

void LookAt(RenderFrame& frame, Vector3 eye, Vector3 target) {
    frame.camera.view = ViewProjection::Perspective(eye, Quaternion::LookRotation(target - eye), 60.0f, 0.3f, 200.0f,
                                                    {0, 0, kWidth, kHeight});
}

// One frame to the picture and back, so the CPU waits for llvmpipe to finish it.
void DrawAndReadBack(const RenderFrame& frame) {
    ForwardRenderer& r = Renderer();
    r.BeginFrame();
    r.RenderCamera(frame);
    r.EndFrame();
    Bitmap picture = Device().ReadPixels();
    benchmark::DoNotOptimize(picture.data());
}

struct BoxScene {
    std::unique_ptr<Mesh> box = MeshFactory::Box();
    std::vector<Material> materials = std::vector<Material>(5);
    RenderFrame frame;

    explicit BoxScene(int count) {
        LookAt(frame, {0, 30, -45}, {0, 0, 0});
        frame.camera.clear = ClearMode::Gradient;
        frame.sun.enabled = true;
        frame.sun.shadows = LightShadows::Hard;
        for (int i = 0; i < 5; ++i) materials[size_t(i)].color = Color::FromBytes(uint8_t(60 + 40 * i), 150, 210);
        const int side = 25, rows = (count + side - 1) / side;
        for (int i = 0; i < count; ++i) {
            const Vector3 p(float(i % side) - 12.0f, 0.5f, (float(i / side) - rows * 0.5f) * 25.0f / rows);
            frame.Add(*box, materials[size_t(i % 5)],
                      glm::scale(glm::translate(glm::mat4(1.0f), p.glm()), glm::vec3(0.8f)));
        }
    }
};

// A few frames before the timed ones: the first draw of a quality level compiles and
// links its shader programs, which is not the cost of a frame.
void WarmUp(const RenderFrame& frame) {
    for (int i = 0; i < 3; ++i) DrawAndReadBack(frame);
}

// Every benchmark runs long enough for llvmpipe's threads to settle and for tens of frames.
constexpr double kMinSeconds = 0.5;

void BM_ClearAndReadBack(benchmark::State& state) {
    RenderFrame frame;
    LookAt(frame, {0, 0, -10}, {});
    WarmUp(frame);
    for (auto _ : state) DrawAndReadBack(frame);
}
BENCHMARK(BM_ClearAndReadBack)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds)->Repetitions(3);

// Argument: the quality level (0 High: shadows, 4x multisampling; 2 Low: no shadows, 3/4 size).
void BM_FiveHundredLitBoxes(benchmark::State& state) {
    QualitySettings::SetQualityLevel(int(state.range(0)));
    BoxScene scene(500);
    WarmUp(scene.frame);
    for (auto _ : state) DrawAndReadBack(scene.frame);
    const RenderStats& s = Renderer().stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["batches"] = s.batches;
    QualitySettings::SetQualityLevel(0);
}
BENCHMARK(BM_FiveHundredLitBoxes)
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(kMinSeconds)
    ->Repetitions(3);

void BM_TwoThousandLitBoxes(benchmark::State& state) {
    QualitySettings::SetQualityLevel(1);  // shadows, no multisampling
    BoxScene scene(2000);
    WarmUp(scene.frame);
    for (auto _ : state) DrawAndReadBack(scene.frame);
    state.counters["drawCalls"] = Renderer().stats().drawCalls;
    QualitySettings::SetQualityLevel(0);
}
BENCHMARK(BM_TwoThousandLitBoxes)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds)->Repetitions(3);

// llvmpipe shares the machine's cores with whatever else runs, so each benchmark runs
// three times and the ratios use the fastest run of each.
}  // namespace
}  // namespace tb

int main(int argc, char** argv) {
    tb::bench::TimesReporter r;
    tb::bench::RunQuietly(argc, argv, r);
    // Every promised ratio is printed, or why it is missing: a line that silently goes
    // away reads as a goal met.
    const double clear = r.time("BM_ClearAndReadBack");
    const struct {
        const char* name;
        const char* what;
    } ratios[] = {{"BM_FiveHundredLitBoxes/0", "500 boxes, High"},
                  {"BM_FiveHundredLitBoxes/2", "500 boxes, Low"},
                  {"BM_TwoThousandLitBoxes", "2000 boxes, Medium"}};
    for (const auto& ratio : ratios) {
        const double t = r.time(ratio.name);
        if (clear > 0 && t > 0)
            std::printf("ratio: %s (%s) / clear and read back = %.2f (%.0f draw calls)\n", ratio.name, ratio.what,
                        t / clear, r.counter(ratio.name, "drawCalls"));
        else
            std::printf("ratio: %s (%s): not measured (%s did not run in this run)\n", ratio.name, ratio.what,
                        clear > 0 ? ratio.name : "BM_ClearAndReadBack");
    }
    benchmark::Shutdown();
    return 0;
}

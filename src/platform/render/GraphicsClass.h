#pragma once
#include <optional>
#include <string_view>

namespace tb {

// How fast the device draws, as far as the game needs to know: through a GPU of its
// own, or on the CPU (Mesa's llvmpipe or softpipe, as under Xvfb and in headless
// runs). Every device renders through OpenGL ES 3, so the API in use says nothing; the
// renderer's own name does. The answer can be forced, for tests and for people who
// know their device: by `Force` (the launch option --gpu), else by the environment
// variable TOWERBIRD_GPU, each "hardware" or "software".
enum class GpuClass { Hardware, Software };

class GraphicsClass {
public:
    static constexpr const char* kEnvironmentVariable = "TOWERBIRD_GPU";

    // Forced, else the environment's answer, else the device's. With no device in use
    // (headless) the game draws on the CPU if at all: Software.
    static GpuClass Current();
    // Software for the known CPU rasterisers, Hardware for any other name; Software for
    // an empty name (no device).
    static GpuClass FromRendererName(std::string_view rendererName);
    // "hardware" or "software"; nothing for any other text.
    static std::optional<GpuClass> Parse(std::string_view text);
    // Empty: the device answers again.
    static void Force(std::optional<GpuClass> answer);
    static std::optional<GpuClass> forced();
};

}  // namespace tb

/*
 * Decides whether the device counts as GPU or CPU drawing by asking three sources in turn: the
 * forced answer, the environment, then the renderer's name. The first source with an answer wins.
 * The result is not cached, so each call sees a changed setting or device.
 */
#include "platform/render/GraphicsClass.h"

#include <cstdlib>
#include <string>

#include "platform/core/Debug.h"
#include "platform/render/SystemInfo.h"

namespace tb {
namespace {

// A launch setting, not run state: a new run inside the process keeps it.
std::optional<GpuClass> gForced;

std::optional<GpuClass> FromEnvironment() {
    const char* value = std::getenv(GraphicsClass::kEnvironmentVariable);
    // An unset variable and an empty one both mean no answer, and neither warns.
    if (!value || !*value) return std::nullopt;
    std::optional<GpuClass> answer = GraphicsClass::Parse(value);
    if (!answer) {
        // Said once per process: the governor asks at every start of the game scene.
        static bool warned = false;
        if (!warned)
            Debug::LogWarning(std::string(GraphicsClass::kEnvironmentVariable) + "=" + value +
                              " is neither \"hardware\" nor \"software\"; asking the device instead");
        warned = true;
    }
    return answer;
}

}  // namespace

GpuClass GraphicsClass::Current() {
    if (gForced) return *gForced;
    if (std::optional<GpuClass> env = FromEnvironment()) return *env;
    return FromRendererName(SystemInfo::graphicsDeviceName());
}

GpuClass GraphicsClass::FromRendererName(std::string_view name) {
    if (name.empty()) return GpuClass::Software;
    // The search is case-sensitive and matches anywhere in the name, so "llvmpipe (LLVM, 256
    // bits)" is found despite the text that follows.
    for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(cpu) != std::string_view::npos) return GpuClass::Software;
    return GpuClass::Hardware;
}

std::optional<GpuClass> GraphicsClass::Parse(std::string_view text) {
    if (text == "hardware") return GpuClass::Hardware;
    if (text == "software") return GpuClass::Software;
    return std::nullopt;
}

void GraphicsClass::Force(std::optional<GpuClass> answer) { gForced = answer; }
std::optional<GpuClass> GraphicsClass::forced() { return gForced; }

}  // namespace tb

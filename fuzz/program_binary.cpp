// Kept shader programs (the window's ShaderCache/ folder): whatever a file holds, the
// cache refuses it or links it, and never crashes; one the driver refuses leaves the
// program to be compiled from its sources.
#include <filesystem>
#include <memory>

#include "FuzzSupport.h"
#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/ProgramBinaryCache.h"

// Mesa's llvmpipe keeps a few hundred bytes of its own until the process ends, which
// LeakSanitizer would report; address and undefined-behaviour checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

constexpr std::uint64_t kKey = 0x0123456789abcdefull;

tb::GraphicsDevice& Device() {
    static std::unique_ptr<tb::GraphicsDevice> device = [] {
        std::string error;
        auto d = tb::GraphicsDevice::CreateOffscreen(16, 16, &error);
        if (!d) tb::fuzz::Broken("no offscreen device for the program cache: " + error);
        tb::ProgramBinaryCache::SetFolder(tb::fuzz::Scratch() / "ShaderCache");
        std::filesystem::create_directories(tb::ProgramBinaryCache::folder());
        return d;
    }();
    return *device;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)Device();
    tb::fuzz::WriteFile(tb::ProgramBinaryCache::FileOf(kKey), {data, size});
    const GLuint program = glCreateProgram();
    (void)tb::ProgramBinaryCache::Load(program, kKey);
    glDeleteProgram(program);
    while (glGetError() != GL_NO_ERROR) {
    }
    return 0;
}

#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Bitmap.h"
#include "platform/render/ScreenCapture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace tb::test {

// Mesa's llvmpipe keeps a few hundred bytes of its own until the process ends; what it
// allocates while drawing is not this program's leak.
struct MesaAllocations {
#if defined(__SANITIZE_ADDRESS__)
    MesaAllocations() { __lsan_disable(); }
    ~MesaAllocations() { __lsan_enable(); }
#endif
};

// Pictures go to the build folder ("pictures/") for people to look at.
inline void SavePicture(const Bitmap& b, const std::string& name) {
    const char* dir = std::getenv("TB_BUILD_DIR");
    const std::filesystem::path folder = std::filesystem::path(dir ? dir : TB_BINARY_DIR) / "pictures";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    b.WritePng(folder / (name + ".png"));
}

// Draws the engine's next frame into `folder`/`name`.png and reads it back; kept in the
// pictures folder too unless told otherwise.
inline Bitmap CaptureFrame(Engine& engine, const std::filesystem::path& folder, const std::string& name, bool keep = true) {
    const auto file = folder / (name + ".png");
    EXPECT_TRUE(ScreenCapture::CaptureScreenshot(file));
    {
        [[maybe_unused]] MesaAllocations drawing;
        engine.Frame();
    }
    std::string error;
    Bitmap b = Bitmap::Load(file, &error);
    EXPECT_FALSE(b.empty()) << error;
    if (keep && !b.empty()) SavePicture(b, name);
    return b;
}

}  // namespace tb::test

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

// The build folder's "pictures/", made if need be: what the tests leave for people to look at.
inline std::filesystem::path PicturesFolder() {
    const char* dir = std::getenv("TB_BUILD_DIR");
    const std::filesystem::path folder = std::filesystem::path(dir ? dir : TB_BINARY_DIR) / "pictures";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

// Pictures go to the build folder ("pictures/") for people to look at.
inline void SavePicture(const Bitmap& b, const std::string& name) { b.WritePng(PicturesFolder() / (name + ".png")); }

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

// The screen notice as it is drawn over every picture: a dark red band across the top
// with white text on it.
inline ::testing::AssertionResult ShowsANotice(const Bitmap& shot) {
    if (shot.empty()) return ::testing::AssertionFailure() << "no picture";
    int red = 0, white = 0;
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 0; y < 40 && y < shot.height(); ++y) {
            const Color c = shot.GetPixel(x, y);
            if (c.r > 0.05f && c.r < 0.3f && c.g < 0.08f && c.b < 0.08f) ++red;
            if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++white;
        }
    if (red > shot.width() * 20 && white > 50) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no notice across the top: " << red << " dark red and " << white
                                         << " white pixels in its first 40 rows";
}

}  // namespace tb::test

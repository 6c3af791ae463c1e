#pragma once
#include <filesystem>

namespace tb {

// Screenshots: the frame being made is written to a PNG file when it has been drawn.
// Headless runs draw only the frames that ask for one (offscreen, through EGL).
class ScreenCapture {
public:
    // False (and a warning) when there is no running engine to draw the frame.
    static bool CaptureScreenshot(const std::filesystem::path& file);
};

}  // namespace tb

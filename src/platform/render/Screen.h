#pragma once
#include <functional>

namespace tb {

// The picture the game draws, in pixels: the window's portrait game rectangle, or the
// offscreen picture of a headless run (540 x 960 unless told otherwise). Cameras and
// the interface canvas size themselves from it.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static bool fullScreen();
    // Asks the window to go full screen or back; headless it is only remembered.
    static void setFullScreen(bool on);

    // Engine side: the render module keeps these current.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetFullScreenHandler(std::function<void(bool)> handler);
    static void ReportFullScreen(bool on);
};

}  // namespace tb

#pragma once

namespace tb {

struct ScreenState {
    int width = 540;
    int height = 960;
};

// The size of the picture in pixels: the window's drawable area, or the headless
// default of the portrait window (540 x 960). The window module sets it when the
// window opens and whenever it is resized; the canvas lays itself out from it.
class Screen {
public:
    static int width() { return s_.width; }
    static int height() { return s_.height; }

    // Engine side.
    static void SetSize(int width, int height) {
        s_.width = width > 0 ? width : 1;
        s_.height = height > 0 ? height : 1;
    }
    static void Reset() { s_ = ScreenState{}; }

private:
    static inline ScreenState s_{};
};

}  // namespace tb

/*
 * Keeps the picture's size, density and full-screen state in one static record shared by the
 * getters and setters.
 */
#include "platform/render/Screen.h"

namespace tb {
namespace {

struct ScreenState {
    int width = 540, height = 960;
    float dpi = 160.0f;
    bool fullScreen = false;
    std::function<void(bool)> fullScreenHandler;
};

ScreenState& S() {
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
bool Screen::fullScreen() { return S().fullScreen; }

void Screen::setFullScreen(bool on) {
    // With a handler set, the flag is not touched here; it follows when ReportFullScreen is
    // called.
    if (S().fullScreenHandler) S().fullScreenHandler(on);
    else S().fullScreen = on;
}

void Screen::SetSize(int width, int height) {
    // Sizes of zero or less become 1, so an aspect ratio never divides by zero.
    S().width = width > 0 ? width : 1;
    S().height = height > 0 ? height : 1;
}
void Screen::SetDpi(float dpi) { S().dpi = dpi; }
void Screen::SetFullScreenHandler(std::function<void(bool)> handler) { S().fullScreenHandler = std::move(handler); }
void Screen::ReportFullScreen(bool on) { S().fullScreen = on; }

}  // namespace tb

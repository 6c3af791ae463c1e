#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/render/GlContext.h"

union SDL_Event;
struct SDL_Window;

namespace tb {

struct WindowOptions {
    std::string title = "Towerbird";
    int width = 540;   // in window units; high-DPI screens get more pixels
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
};

// A pixel rectangle, origin bottom left as GL counts.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The game's SDL window and its GLES 3 context. The window may be resized freely; the
// game keeps its portrait aspect by drawing into the largest centred rectangle of that
// aspect (bars fill the rest). F11 toggles desktop fullscreen. Whoever polls SDL's event
// queue hands every event to HandleEvent first.
class Window : public GlContext {
public:
    // Null, with the reason in `error`, when there is no display or no GLES 3 context.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool MakeCurrent() override;
    bool hasDefaultFramebuffer() const override { return true; }
    int drawableWidth() const override;
    int drawableHeight() const override;
    void SwapBuffers() override;

    // True when the event was the window's own business (F11, size changes, close).
    bool HandleEvent(const SDL_Event& event);
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    bool closeRequested() const { return closeRequested_; }
    uint32_t id() const;

    // The part of the drawable the game draws into (pixels).
    PixelRect gameViewport() const;
    // SDL pointer coordinates (window units, origin top left) to game screen pixels
    // (origin bottom left, 0..gameViewport size); points in the bars fall outside.
    Vector2 WindowToScreen(float x, float y) const;

    // The window's size in window units (what SDL's pointer positions count in).
    void WindowSize(int& w, int& h) const;

    // Width over height that the game keeps.
    float aspect() const { return aspect_; }

private:
    Window() = default;
    void DrawableSize(int& w, int& h) const;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    float aspect_ = 9.0f / 16.0f;
    bool fullscreen_ = false;
    bool closeRequested_ = false;
    bool shown_ = false;
};

// The largest rectangle of `aspect` (width / height) centred in a drawable of w x h.
PixelRect FitAspect(int width, int height, float aspect);

}  // namespace tb

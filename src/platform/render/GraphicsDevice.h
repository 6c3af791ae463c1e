#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Bitmap.h"
#include "platform/render/GlContext.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Window.h"

namespace tb {

// The GL context and the picture it shows. Two kinds:
// - offscreen: a surfaceless EGL context (no X server, llvmpipe) drawing into a
//   framebuffer object of a chosen size; headless screenshots, tests, benchmarks;
// - window: the window's back buffer, drawn into its portrait game viewport.
// One device is current at a time (main thread). Assets upload themselves to the
// current device when first drawn.
class GraphicsDevice {
public:
    static std::unique_ptr<GraphicsDevice> CreateOffscreen(int width, int height, std::string* error = nullptr);
    // The window must outlive the device.
    static std::unique_ptr<GraphicsDevice> CreateForWindow(Window& window, std::string* error = nullptr);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    static GraphicsDevice* current();
    // Tag of the current device for uploaded assets; 0 when there is none.
    static uint32_t currentGeneration();
    uint32_t generation() const { return generation_; }

    // Pixels of the picture the game shows (the game viewport of a window).
    int width() const;
    int height() const;
    // Offscreen only: a new size for the picture.
    void SetOffscreenSize(int width, int height);
    // Binds the picture for drawing, viewport over the game's rectangle.
    void BindPresentTarget();
    // Offset of the game's rectangle inside framebuffer 0 (window bars), else 0.
    PixelRect presentViewport() const;
    // The picture as it stands, top row first.
    Bitmap ReadPixels();
    // Window: shows the back buffer and clears the bars. Offscreen: nothing to do.
    void Present();

    const std::string& rendererName() const { return renderer_; }
    const std::string& versionText() const { return version_; }
    int maxSamples() const { return maxSamples_; }
    bool offscreen() const { return window_ == nullptr; }
    Window* window() const { return window_; }

private:
    GraphicsDevice() = default;
    bool Init(std::string* error);

    std::unique_ptr<GlContext> ownedContext_;
    GlContext* context_ = nullptr;
    Window* window_ = nullptr;
    std::unique_ptr<RenderTarget> offscreenTarget_;
    uint32_t generation_ = 0;
    std::string renderer_, version_;
    int maxSamples_ = 0;
};

}  // namespace tb

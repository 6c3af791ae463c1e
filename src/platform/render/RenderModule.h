#pragma once
#include "platform/render/SdlEventPump.h"
#include <memory>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Window.h"

namespace tb {

class Camera;

// Rendering's place in the Engine's frame, and the window's. With a window it opens
// the portrait window (540 x 960 by default, resizable, F11 for full screen), pumps its
// events into Input, and draws every frame. Headless it makes no window and no device
// and draws nothing, until a frame asks for a screenshot: that frame is drawn offscreen
// (surfaceless EGL, llvmpipe) at Screen's size and written to the PNG file.
//   engine.AddModule(std::make_unique<RenderModule>());
class RenderModule final : public EngineModule {
public:
    explicit RenderModule(bool headless, WindowOptions window = {});
    RenderModule();  // headless as the Application runs
    ~RenderModule() override;

    const char* name() const override { return "render"; }
    void PollEvents() override;
    // Particles and trails follow their transforms, after every LateUpdate.
    void AfterLateUpdate() override;
    void Render() override;

    // Null until something has been drawn (headless) or when there is no display.
    GraphicsDevice* device() const { return device_.get(); }
    Window* window() const { return window_.get(); }
    const RenderStats& stats() const;
    int framesDrawn() const { return framesDrawn_; }

private:
    bool EnsureDevice();
    void DrawFrame();
    void WriteScreenshot();

    bool headless_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<SdlEventPump> pump_;
    std::unique_ptr<GraphicsDevice> device_;
    std::unique_ptr<ForwardRenderer> renderer_;
    std::unique_ptr<QuadBatch> quads_;
    RenderFrame frame_;
    std::vector<Camera*> cameras_;
    int framesDrawn_ = 0;
    bool deviceFailed_ = false;
};

}  // namespace tb

/*
 * Owns the window, the graphics device and what draws with it, and runs them through the Engine's
 * frame. With a window, everything is made in the constructor; headless, the device and renderers
 * are made by the first Render. Each Render makes sure of a device, draws the cameras and then the
 * interface, writes a requested screenshot and presents. A failed device is remembered in
 * deviceFailed_, and later frames draw nothing.
 */
#include "platform/render/RenderModule.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/StartTimeline.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/NoticeDrawer.h"
#include "platform/render/OverlayDrawer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlEventPump.h"
#include "platform/render/ProgramBinaryCache.h"
#include "platform/render/SystemInfo.h"
#include "platform/render/TrailRenderer.h"

namespace tb {

RenderModule::RenderModule() : RenderModule(Application::isHeadless()) {}

RenderModule::RenderModule(bool headless, WindowOptions options) : headless_(headless) {
    // Set before anything can fail, so a headless run or one without a display reports no device.
    SystemInfo::SetGraphicsDeviceType(GraphicsDeviceType::Null);
    SystemInfo::SetGraphicsDeviceName({});
    if (headless_) return;
    std::string error;
    window_ = Window::Create(options, &error);
    if (window_) device_ = GraphicsDevice::CreateForWindow(*window_, &error);
    if (!device_) {
        const std::string message =
            "no window to draw in (" + error + "); run with --headless where there is no display";
        device_.reset();
        // With the window gone, PollEvents returns at once; it may exist here when only the device
        // failed.
        window_.reset();
        deviceFailed_ = true;
        // Nothing can be shown, so the run ends at once, with a failing status.
        if (Engine* engine = Engine::current()) {
            engine->Fail(message);
            engine->Quit();
        } else {
            Debug::LogError(message);
        }
        return;
    }
    SystemInfo::SetGraphicsDeviceType(GraphicsDeviceType::OpenGLES3);
    SystemInfo::SetGraphicsDeviceName(device_->rendererName());
    // The game's window keeps its linked shaders for the next start, in the user's data.
    if (!Application::persistentDataPath().empty())
        ProgramBinaryCache::SetFolder(Application::persistentDataPath() / "ShaderCache");
    // The handler captures this, so the destructor has to take it back. The state is read from the
    // window again because the request may not have been granted.
    Screen::SetFullScreenHandler([this](bool on) {
        window_->SetFullscreen(on);
        Screen::ReportFullScreen(window_->fullscreen());
    });
    renderer_ = std::make_unique<ForwardRenderer>(*device_);
    quads_ = std::make_unique<QuadBatch>(*device_);
    StartTimeline::Mark("renderer");
}

// The order matters: the handler goes first because it uses the window, the renderers go while the
// device their GL objects belong to still exists, and the device goes before the window it was
// made for.
RenderModule::~RenderModule() {
    Screen::SetFullScreenHandler({});
    quads_.reset();
    renderer_.reset();
    device_.reset();
    pump_.reset();
    window_.reset();
}

const RenderStats& RenderModule::stats() const {
    static const RenderStats none;
    return renderer_ ? renderer_->stats() : none;
}

void RenderModule::PollEvents() {
    if (!window_) return;
    if (!pump_) pump_ = std::make_unique<SdlEventPump>(*window_);
    if (Engine* engine = Engine::current()) pump_->Pump(*window_, *engine);
    // Read after the pump, since the events just handled may have switched full screen or resized
    // the window.
    Screen::ReportFullScreen(window_->fullscreen());
    const PixelRect v = window_->gameViewport();
    Screen::SetSize(v.width, v.height);
}

void RenderModule::AfterLateUpdate() {
    const float dt = Time::deltaTime(), now = Time::time();
    for (ParticleSystem* p : ParticleSystem::all()) p->Simulate(dt);
    for (TrailRenderer* t : TrailRenderer::all()) t->Follow(now);
}

// Makes the offscreen device on the first headless frame. A failure is logged once and not tried
// again, and a windowed run never falls back to drawing offscreen.
bool RenderModule::EnsureDevice() {
    if (device_) return true;
    if (deviceFailed_ || !headless_) return false;
    std::string error;
    device_ = GraphicsDevice::CreateOffscreen(Screen::width(), Screen::height(), &error);
    if (!device_) {
        Debug::LogError("cannot draw offscreen: " + error);
        deviceFailed_ = true;
        return false;
    }
    renderer_ = std::make_unique<ForwardRenderer>(*device_);
    quads_ = std::make_unique<QuadBatch>(*device_);
    return true;
}

void RenderModule::Render() {
    if (!EnsureDevice()) {
        if (Engine* engine = Engine::current(); engine && !engine->pendingScreenshot().empty()) {
            engine->Fail("no picture for the screenshot " + engine->pendingScreenshot().string());
            // Cleared although nothing was written; otherwise the same request would fail again on
            // the next frame.
            engine->ClearScreenshot();
        }
        return;
    }
    // Screen's size may have changed since the device was made, so it is passed on before each
    // offscreen frame.
    if (device_->offscreen()) device_->SetOffscreenSize(Screen::width(), Screen::height());
    DrawFrame();
    // The count rises only after Present, so the first picture is marked as 1 both here, with 0 +
    // 1, and below.
    if (framesDrawn_ < 3) StartTimeline::Mark("picture " + std::to_string(framesDrawn_ + 1) + " drawn");
    // Pixels are read before Present, as a window's back buffer need not keep its contents after a
    // swap.
    WriteScreenshot();
    device_->Present();
    ++framesDrawn_;
    if (framesDrawn_ <= 3) StartTimeline::Mark("picture " + std::to_string(framesDrawn_) + " shown");
}

void RenderModule::DrawFrame() {
    // Sorted in a copy, so the list of cameras keeps its own order. Lower depths draw first, and
    // the stable sort keeps cameras of equal depth in list order.
    cameras_.assign(Camera::allCameras().begin(), Camera::allCameras().end());
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    renderer_->BeginFrame();
    for (const Camera* camera : cameras_) {
        if (!camera->isActiveAndEnabled()) continue;
        // One frame_ serves every camera, so each must be rendered before the next is built.
        FrameBuilder::Build(*camera, Time::time(), frame_);
        renderer_->RenderCamera(frame_);
    }
    renderer_->EndFrame();
    // The quads come after EndFrame so that they land on the finished scene, with notices last and
    // so above the overlays.
    quads_->Begin();
    for (OverlayDrawer* d : OverlayDrawer::all()) d->DrawOverlay(*quads_);
    NoticeDrawer::Draw(*quads_, device_->width(), device_->height());
    quads_->Flush();
}

void RenderModule::WriteScreenshot() {
    Engine* engine = Engine::current();
    if (!engine || engine->pendingScreenshot().empty()) return;
    if (!device_->ReadPixels().WritePng(engine->pendingScreenshot()))
        engine->Fail("the screenshot " + engine->pendingScreenshot().string() +
                     " could not be written; check that its folder can be written to");
    // Cleared after success and failure alike, so each request is tried once.
    engine->ClearScreenshot();
}

}  // namespace tb

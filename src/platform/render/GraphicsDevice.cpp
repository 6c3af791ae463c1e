/*
 * Turns a GL context into the one current device and directs drawing either to an offscreen render
 * target or to the window's game rectangle. A context must be current before Init, which queries
 * GL at once, sets the pixel and winding state, and registers the device in gCurrent. Every
 * successful Init takes a new generation number, by which assets notice that their GL names came
 * from an earlier device.
 */
#include "platform/render/GraphicsDevice.h"

#include "platform/core/Debug.h"
#include "platform/render/EglOffscreenContext.h"
#include "platform/render/Gl.h"

namespace tb {
namespace {

GraphicsDevice* gCurrent = nullptr;
// Starts at 1 because 0 stands for no device, here and in GpuHandle.
uint32_t gNextGeneration = 1;

std::string GlString(GLenum what) {
    // glGetString returns null on failure, and a std::string must not be built from null, so that
    // case becomes an empty string.
    const GLubyte* s = glGetString(what);
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateOffscreen(int width, int height, std::string* error) {
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice());
    device->ownedContext_ = EglOffscreenContext::Create(error);
    if (!device->ownedContext_) return nullptr;
    device->context_ = device->ownedContext_.get();
    if (!device->Init(error)) return nullptr;
    device->SetOffscreenSize(width, height);
    return device;
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateForWindow(Window& window, std::string* error) {
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice());
    device->context_ = &window;
    device->window_ = &window;
    if (!window.MakeCurrent()) {
        if (error) *error = "the window's GL context cannot be made current";
        return nullptr;
    }
    if (!device->Init(error)) return nullptr;
    return device;
}

bool GraphicsDevice::Init(std::string* error) {
    if (gCurrent) {
        if (error) *error = "a graphics device already exists; free it first";
        return false;
    }
    renderer_ = GlString(GL_RENDERER);
    version_ = GlString(GL_VERSION);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    // Meshes are wound clockwise seen from outside, the left-handed world's front.
    glFrontFace(GL_CW);
    // Rows are tightly packed. With GL's default alignment of 4, a row of 5 three-byte pixels
    // would be taken as 16 bytes instead of 15.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    generation_ = gNextGeneration++;
    gCurrent = this;
    gl::CheckErrors("device set-up");
    return true;
}

GraphicsDevice::~GraphicsDevice() {
    // A device that failed before the end of Init was never registered, so destroying it leaves
    // the existing device in place.
    if (gCurrent != this) return;
    // The target is released while its own context is current and before the members, the owned
    // context among them, are destroyed.
    context_->MakeCurrent();
    offscreenTarget_.reset();
    gCurrent = nullptr;
}

GraphicsDevice* GraphicsDevice::current() { return gCurrent; }
uint32_t GraphicsDevice::currentGeneration() { return gCurrent ? gCurrent->generation_ : 0; }

int GraphicsDevice::width() const { return offscreenTarget_ ? offscreenTarget_->width() : presentViewport().width; }
int GraphicsDevice::height() const { return offscreenTarget_ ? offscreenTarget_->height() : presentViewport().height; }

void GraphicsDevice::SetOffscreenSize(int width, int height) {
    if (!offscreen()) return;
    if (offscreenTarget_ && offscreenTarget_->width() == width && offscreenTarget_->height() == height) return;
    RenderTargetDesc desc;
    // Zero and negative sizes are raised to 1, since a framebuffer attachment needs at least one
    // pixel each way.
    desc.width = width > 0 ? width : 1;
    desc.height = height > 0 ? height : 1;
    desc.color = ColorFormat::Rgba8;
    desc.colorTexture = false;
    desc.depth = false;
    offscreenTarget_ = std::make_unique<RenderTarget>(desc);
}

PixelRect GraphicsDevice::presentViewport() const {
    if (window_) return window_->gameViewport();
    // Offscreen, the picture fills its whole target, so the offset is zero; before a target exists
    // the rectangle is empty.
    return {0, 0, offscreenTarget_ ? offscreenTarget_->width() : 0, offscreenTarget_ ? offscreenTarget_->height() : 0};
}

void GraphicsDevice::BindPresentTarget() {
    if (offscreenTarget_) {
        offscreenTarget_->Bind();
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const PixelRect v = presentViewport();
    glViewport(v.x, v.y, v.width, v.height);
}

Bitmap GraphicsDevice::ReadPixels() {
    BindPresentTarget();
    const PixelRect v = presentViewport();
    Bitmap picture(v.width, v.height);
    glReadPixels(v.x, v.y, v.width, v.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    // glReadPixels delivers the bottom row first, while callers are promised the top row first.
    picture.FlipVertically();
    return picture;
}

void GraphicsDevice::Present() {
    if (!window_) return;
    window_->SwapBuffers();
#ifdef __EMSCRIPTEN__
    // The browser shows the canvas as the frame left it (the swap does nothing there) and
    // hands the next frame a cleared one.
    gl::CheckErrors("present");
    return;
#endif
    // The bars around the game's rectangle stay black whatever the swap leaves there.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window_->drawableWidth(), window_->drawableHeight());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    gl::CheckErrors("present");
}

}  // namespace tb

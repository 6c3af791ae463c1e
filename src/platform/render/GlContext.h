#pragma once

namespace tb {

// Where GL commands go: an SDL window's context, or a surfaceless EGL context that
// renders only into framebuffer objects. The GraphicsDevice owns the frame on top of it.
class GlContext {
public:
    virtual ~GlContext() = default;
    virtual bool MakeCurrent() = 0;
    // True when the context has a visible back buffer (framebuffer 0) to present.
    virtual bool hasDefaultFramebuffer() const = 0;
    // Pixels of the default framebuffer; zero when there is none.
    virtual int drawableWidth() const { return 0; }
    virtual int drawableHeight() const { return 0; }
    virtual void SwapBuffers() {}
};

}  // namespace tb

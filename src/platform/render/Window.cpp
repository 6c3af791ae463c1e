#include "platform/render/Window.h"

#include <EGL/egl.h>
#include <SDL.h>

#include <cmath>

#include "platform/core/StartTimeline.h"
#include "platform/render/Gl.h"

namespace tb {
namespace {

// The back buffer as EGL has it: after a size change it can lag what SDL reports for
// the window (without a window manager it may never follow), and drawing must match
// the buffer really there.
bool EglSurfaceSize(int& w, int& h) {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
    EGLint ew = 0, eh = 0;
    if (!eglQuerySurface(display, surface, EGL_WIDTH, &ew) || !eglQuerySurface(display, surface, EGL_HEIGHT, &eh))
        return false;
    w = ew, h = eh;
    return w > 0 && h > 0;
}

}  // namespace

PixelRect FitAspect(int width, int height, float aspect) {
    if (width <= 0 || height <= 0 || aspect <= 0.0f) return {0, 0, width, height};
    int w = width, h = static_cast<int>(std::lround(width / aspect));
    if (h > height) {
        h = height;
        w = static_cast<int>(std::lround(height * aspect));
    }
    return {(width - w) / 2, (height - h) / 2, w, h};
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    // Mesa gives GLES contexts through EGL on X11 as well as on Wayland.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    StartTimeline::Mark("sdl video");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene renders into its own framebuffer with depth; the back buffer only
    // receives the finished picture and the interface.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    std::unique_ptr<Window> w(new Window());
    w->aspect_ = static_cast<float>(options.width) / static_cast<float>(options.height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifndef __EMSCRIPTEN__
    // Shown at the first swap, with the first picture drawn: a window mapped before it
    // shows black (nothing drawn yet) for the time the context and the first frame take.
    flags |= SDL_WINDOW_HIDDEN;
#else
    w->shown_ = true;  // the page's canvas is there from the start
#endif
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        if (error) *error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    StartTimeline::Mark("window");
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        if (error) *error = std::string("GLES 3 context: ") + SDL_GetError();
        return nullptr;
    }
    StartTimeline::Mark("gl context");
    // Adaptive vsync where the driver has it, else plain vsync.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    if (options.fullscreen) w->SetFullscreen(true);
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::MakeCurrent() { return SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0; }

void Window::DrawableSize(int& w, int& h) const {
    if (!EglSurfaceSize(w, h)) SDL_GL_GetDrawableSize(window_, &w, &h);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    DrawableSize(w, h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    DrawableSize(w, h);
    return h;
}

void Window::SwapBuffers() {
    if (!shown_) {
        // A software renderer draws the picture only now: finished first, it is on
        // screen the moment the window is.
        glFinish();
        SDL_ShowWindow(window_);
        shown_ = true;
    }
    SDL_GL_SwapWindow(window_);
}

uint32_t Window::id() const { return SDL_GetWindowID(window_); }

bool Window::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        SetFullscreen(!fullscreen_);
        return true;
    }
    if (event.type == SDL_QUIT) {
        closeRequested_ = true;
        return true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == id()) {
        // Sizes are read from SDL when a frame is drawn; nothing is cached here.
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
        return event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_CLOSE;
    }
    return false;
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void Window::WindowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

PixelRect Window::gameViewport() const { return FitAspect(drawableWidth(), drawableHeight(), aspect_); }

Vector2 Window::WindowToScreen(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float scaleX = ww > 0 ? static_cast<float>(drawableWidth()) / ww : 1.0f;
    const float scaleY = wh > 0 ? static_cast<float>(drawableHeight()) / wh : 1.0f;
    const PixelRect v = gameViewport();
    const float px = x * scaleX, py = (wh - y) * scaleY;  // drawable pixels, origin bottom left
    return {px - v.x, py - v.y};
}

}  // namespace tb

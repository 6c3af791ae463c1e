#include "platform/render/EglOffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace tb {
namespace {

// llvmpipe reads its thread count once, when the driver loads.
void DefaultRasterizerThreads() {
    if (std::getenv("LP_NUM_THREADS")) return;
    unsigned cores = std::thread::hardware_concurrency();
    std::string n = std::to_string(cores ? cores : 1);
    setenv("LP_NUM_THREADS", n.c_str(), 0);
}

EGLDisplay SurfacelessDisplay() {
#ifdef __EMSCRIPTEN__
    return EGL_NO_DISPLAY;  // the browser draws only into the page's canvas
#else
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
#endif
}

bool Fail(std::string* error, const char* what) {
    if (error) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", eglGetError());
        *error = std::string(what) + " (EGL error " + code + ")";
    }
    return false;
}

}  // namespace

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::Create(std::string* error) {
    DefaultRasterizerThreads();
    EGLDisplay display = SurfacelessDisplay();
    if (display == EGL_NO_DISPLAY) return Fail(error, "no surfaceless EGL display"), nullptr;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return Fail(error, "eglInitialize failed"), nullptr;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return Fail(error, "no OpenGL ES API"), nullptr;

    // Surfaceless: the context renders into framebuffer objects only, so any config will do.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context =
        eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) return Fail(error, "no OpenGL ES 3 context"), nullptr;

    std::unique_ptr<EglOffscreenContext> result(new EglOffscreenContext());
    result->display_ = display;
    result->context_ = context;
    if (!result->MakeCurrent()) return Fail(error, "eglMakeCurrent failed"), nullptr;
    return result;
}

EglOffscreenContext::~EglOffscreenContext() {
    if (!display_) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    // The display is shared per process by EGL; terminating it would pull it from under
    // a second device created later in the same process (tests do that).
}

bool EglOffscreenContext::MakeCurrent() {
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

}  // namespace tb

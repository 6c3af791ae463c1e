#pragma once
#include <memory>
#include <string>

#include "platform/render/GlContext.h"

namespace tb {

// A GLES 3 context on Mesa's surfaceless EGL platform: no X server, no window, no GPU
// needed (llvmpipe). Headless screenshots, tests and benchmarks render through it.
class EglOffscreenContext : public GlContext {
public:
    // Null, with the reason in `error`, when EGL or a GLES 3 context is not available.
    static std::unique_ptr<EglOffscreenContext> Create(std::string* error = nullptr);
    ~EglOffscreenContext() override;

    bool MakeCurrent() override;
    bool hasDefaultFramebuffer() const override { return false; }

private:
    EglOffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace tb

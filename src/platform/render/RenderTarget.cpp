/*
 * Builds a framebuffer from a description, choosing for colour and depth between a texture that
 * can be sampled and a renderbuffer. The constructor makes the attachments, checks the result once
 * and leaves the framebuffer bound; Bind and BlitColorTo then work on the stored names. A name of
 * zero means that the attachment was not made.
 */
#include "platform/render/RenderTarget.h"

#include "platform/core/Debug.h"
#include "platform/render/Gl.h"

namespace tb {
namespace {

GLenum InternalFormat(ColorFormat f) { return f == ColorFormat::Srgb8 ? GL_SRGB8_ALPHA8 : GL_RGBA8; }

void ClampedLinear(GLenum target) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

RenderTarget::RenderTarget(const RenderTargetDesc& desc) : desc_(desc) {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    const bool multisampled = desc.samples > 1;
    if (desc.color != ColorFormat::None) {
        // A sample count above 1 overrides colorTexture: the colour goes to a renderbuffer,
        // colorTexture() stays 0, and the picture has to be taken out with BlitColorTo.
        if (desc.colorTexture && !multisampled) {
            glGenTextures(1, &colorTex_);
            glBindTexture(GL_TEXTURE_2D, colorTex_);
            glTexStorage2D(GL_TEXTURE_2D, 1, InternalFormat(desc.color), desc.width, desc.height);
            ClampedLinear(GL_TEXTURE_2D);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
        } else {
            glGenRenderbuffers(1, &colorRb_);
            glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
            // Zero samples gives ordinary storage, so one call serves both cases; a description
            // with samples 1 also ends up here as 0.
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, multisampled ? desc.samples : 0,
                                             InternalFormat(desc.color), desc.width, desc.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
        }
    } else {
        // With no colour attachment, drawing and reading colour are switched off, since GL may
        // otherwise report the framebuffer as incomplete. The setting belongs to this framebuffer
        // and does not affect others.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    // A depth texture takes precedence over the plain depth flag. Its storage is single-sampled,
    // so it must not be combined with multisampled colour: attachments with differing sample
    // counts make the framebuffer incomplete.
    if (desc.depthTexture) {
        glGenTextures(1, &depthTex_);
        glBindTexture(GL_TEXTURE_2D, depthTex_);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, desc.width, desc.height);
        ClampedLinear(GL_TEXTURE_2D);  // linear comparison: 2x2 filtered edges of hard shadows
        // Sampling now returns the outcome of comparing a reference depth with the stored one, not
        // the depth itself: a reference of 0.4 against a stored 0.5 passes and gives 1.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTex_, 0);
    } else if (desc.depth) {
        glGenRenderbuffers(1, &depthRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, multisampled ? desc.samples : 0, GL_DEPTH_COMPONENT24,
                                         desc.width, desc.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    }
    // Failure is logged and remembered but not thrown, so the creator has to ask complete() before
    // drawing.
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete_)
        Debug::LogError("render target " + std::to_string(desc.width) + "x" + std::to_string(desc.height) +
                        " is incomplete on this device");
}

RenderTarget::~RenderTarget() {
    if (colorTex_) glDeleteTextures(1, &colorTex_);
    if (depthTex_) glDeleteTextures(1, &depthTex_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, desc_.width, desc_.height);
}

void RenderTarget::BlitColorTo(const RenderTarget& to) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.fbo_);
    // Equal sizes copy texel for texel, and filtering is used only when scaling. GL requires equal
    // sizes when the source is multisampled.
    const bool sameSize = to.width() == width() && to.height() == height();
    glBlitFramebuffer(0, 0, width(), height(), 0, 0, to.width(), to.height(), GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    // Leaves the default framebuffer bound and the viewport untouched, so call Bind again before
    // drawing into a target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace tb

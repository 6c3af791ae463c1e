#pragma once

namespace tb {

enum class ColorFormat {
    None,
    Rgba8,  // bytes as they are: the picture shown, the interface on top of it
    Srgb8,  // linear light in, sRGB bytes stored: the lit scene
};

struct RenderTargetDesc {
    int width = 0, height = 0;
    ColorFormat color = ColorFormat::Rgba8;
    bool colorTexture = true;   // sampled later; else a renderbuffer
    bool depth = true;
    bool depthTexture = false;  // a shadow map: depth only, sampled with comparison
    int samples = 0;            // multisampled targets are renderbuffers, resolved by blit
};

// A framebuffer object with its attachments. Made and freed with a current device.
class RenderTarget {
public:
    explicit RenderTarget(const RenderTargetDesc& desc);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    bool complete() const { return complete_; }
    const RenderTargetDesc& desc() const { return desc_; }
    int width() const { return desc_.width; }
    int height() const { return desc_.height; }
    unsigned framebuffer() const { return fbo_; }
    unsigned colorTexture() const { return colorTex_; }
    unsigned depthTexture() const { return depthTex_; }

    // Binds for drawing with the viewport covering the whole target.
    void Bind() const;
    // Copies colour into `to` (resolving samples); sizes may differ (linear filter).
    void BlitColorTo(const RenderTarget& to) const;

private:
    RenderTargetDesc desc_;
    unsigned fbo_ = 0, colorTex_ = 0, colorRb_ = 0, depthTex_ = 0, depthRb_ = 0;
    bool complete_ = false;
};

}  // namespace tb

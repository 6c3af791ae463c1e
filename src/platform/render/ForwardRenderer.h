#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ProgramSet.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/Vector4.h"

namespace tb {

class Material;
class ShaderValues;

// What the last frame cost, for benchmarks, tests and the frame-rate readout.
struct RenderStats {
    int drawCalls = 0;        // every draw command, shadow pass and full-screen passes included
    int shadowDrawCalls = 0;
    int batches = 0;          // instanced mesh draws of the camera passes
    int instances = 0;
    int culled = 0;
    int dynamicDraws = 0;     // particle and trail draws after merging
    void Reset() { *this = RenderStats(); }
};

// Draws frames on a device: per camera a shadow pass for the directional light, the
// background, opaque batches (instanced), blended batches far to near, then particles
// and trails merged per material. The scene is lit in linear light into an sRGB target
// (multisampled and scaled as the quality preset says) and copied into the picture at
// the end, where the interface is drawn on top in sRGB.
//
//   renderer.BeginFrame();
//   renderer.RenderCamera(frame);   // once per camera, in depth order
//   renderer.EndFrame();
//   quadBatch.Flush();              // the interface
//   device.Present();
class ForwardRenderer {
public:
    explicit ForwardRenderer(GraphicsDevice& device);
    ~ForwardRenderer();
    ForwardRenderer(const ForwardRenderer&) = delete;
    ForwardRenderer& operator=(const ForwardRenderer&) = delete;

    void BeginFrame();
    void RenderCamera(const RenderFrame& frame);
    void EndFrame();
    const RenderStats& stats() const { return stats_; }

private:
    enum ProgramId {
        kLit = 0 /* +1 shadows, +2 specular, +4 bend */, kUnlit = 8, kShadow /* +1 bend */, kDynamic = kShadow + 2,
        kGradient, kPresent, kProgramCount
    };

    // The program `id` for draws in `state` (see ProgramSet; 0 where the draw's state never changes).
    const ShaderProgram& Program(int id, uint64_t state = 0);
    static uint64_t DrawState(const Material& m, bool depthWrites);
    void EnsureSceneTargets();
    PixelRect SceneViewport(const PixelRect& cameraRect) const;
    void ShadowPass(const RenderFrame& frame);
    void ClearBackground(const RenderFrame& frame, const PixelRect& viewport);
    void DrawMeshBatches(const RenderFrame& frame, const std::vector<DrawBatch>& batches, bool depthWrites);
    void DrawDynamic(const RenderFrame& frame);
    void SetFrameUniforms(const ShaderProgram& p, const RenderFrame& frame);
    void SetMaterialUniforms(const ShaderProgram& p, const Material& m);
    void SetBend(const ShaderProgram& p, const ShaderValues* material);
    void UploadInstances(const std::vector<InstanceData>& instances);
    void DrawInstanced(const DrawBatch& batch);
    void SetBlend(const Material& m);
    void FullscreenTriangle();

    GraphicsDevice& device_;
    std::array<std::unique_ptr<ProgramSet>, kProgramCount> programs_;
    std::unique_ptr<RenderTarget> sceneTarget_, resolveTarget_;
    ShadowMap shadowMap_;
    ShadowMap::Fit shadowFit_;
    bool shadowsThisCamera_ = false;
    RenderQueue queue_, shadowQueue_;
    unsigned instanceBuffer_ = 0, dynamicVao_ = 0, dynamicVbo_ = 0, dynamicIbo_ = 0, emptyVao_ = 0;
    std::vector<int> dynamicOrder_;
    std::vector<uint32_t> dynamicIndices_;
    uint64_t frameNumber_ = 0;
    RenderStats stats_;
};

}  // namespace tb

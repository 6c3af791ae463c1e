/*
 * Draws a frame in three stages: BeginFrame sizes and clears an offscreen scene target,
 * RenderCamera draws one camera's view into its rectangle of it, and EndFrame resolves and
 * presents the result. RenderCamera may run several times between the other two. Within a camera
 * the order is queue, shadow map, background, opaque meshes, transparent meshes, then particles
 * and trails. Programs are made on first use and kept, and a running frame number tells which of
 * them already hold the current camera's values. The mesh and shadow passes share one instance
 * buffer, so each uploads its own instances just before it draws.
 */
#include "platform/render/ForwardRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/BuiltinShaders.h"
#include "platform/render/ColorSpace.h"
#include "platform/render/Gl.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Shader.h"

namespace tb {
namespace {

// The shadow map has a unit of its own, so binding a material's texture to unit 0 does not
// displace it.
constexpr int kMainTextureUnit = 0;
constexpr int kShadowMapUnit = 1;
// Spots past the first four in the frame's list are left out; the arrays in SetFrameUniforms are
// sized by this.
constexpr int kMaxSpots = 4;

// The scale is applied after the conversion to linear light, so an intensity of 2 doubles the
// light itself, not the sRGB value.
void SetLinear(const ShaderProgram& p, Uniform u, Color c, float scale = 1.0f) {
    const Color l = ColorSpace::ToLinear(c);
    p.Set(u, l.r * scale, l.g * scale, l.b * scale);
}

// Looks at the global bend only, not at a material's own. While it holds, both queues are built
// without a frustum.
bool WorldIsBent() {
    Vector4 amount;
    return Shader::globals().TryGet(ShaderIds::get().bendAmount, amount) && amount.xyz() != Vector3::zero();
}

}  // namespace

// A vertex array records its element buffer and, with each attribute, the array buffer bound at
// that moment. Both dynamic buffers are therefore bound while dynamicVao_ is, and DrawDynamic gets
// them back by binding it alone. emptyVao_ has no attributes and serves the fullscreen draws.
ForwardRenderer::ForwardRenderer(GraphicsDevice& device) : device_(device) {
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicVbo_);
    glGenBuffers(1, &dynamicIbo_);
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    VertexLayout::BindDynamicAttributes();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo_);
    glGenVertexArrays(1, &emptyVao_);
    glBindVertexArray(0);
}

ForwardRenderer::~ForwardRenderer() {
    if (GraphicsDevice::current() != &device_) return;  // the context is gone with its names
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &dynamicVbo_);
    glDeleteBuffers(1, &dynamicIbo_);
    glDeleteVertexArrays(1, &dynamicVao_);
    glDeleteVertexArrays(1, &emptyVao_);
}

// Each id has one slot, filled the first time it is asked for; `state` then picks the variant
// within it.
const ShaderProgram& ForwardRenderer::Program(int id, uint64_t state) {
    auto& slot = programs_[size_t(id)];
    if (slot) return slot->For(state);
    using S = BuiltinShaders;
    // Writes through the reference `slot`, so the lookup after the branches finds the new set.
    auto make = [&](const char* name, const char* vertex, const char* fragment, std::string defines = {}) {
        slot = std::make_unique<ProgramSet>(device_, name, vertex, fragment, std::move(defines));
    };
    // Lit ids are a sum of flags: 1 for shadows, 2 for specular, 4 for bend. An offset of 5 gives
    // SHADOWS and BEND without SPECULAR. DrawMeshBatches adds the same numbers to kLit, whose low
    // three bits have to be zero for these tests to hold.
    if (id < kUnlit) {
        std::string defines = "#define LIT\n";
        if (id & 1) defines += "#define SHADOWS\n";
        if (id & 2) defines += "#define SPECULAR\n";
        if (id & 4) defines += "#define BEND\n";
        make(id & 4 ? "Standard Bend" : "Standard", S::kMeshVertex, S::kMeshFragment, defines);
    } else if (id == kUnlit) {
        make("Unlit", S::kMeshVertex, S::kMeshFragment);
    } else if (id == kShadow) {
        make("Shadow", S::kShadowVertex, S::kShadowFragment);
    } else if (id == kShadow + 1) {
        make("Shadow Bend", S::kShadowVertex, S::kShadowFragment, "#define BEND\n");
    } else if (id == kDynamic) {
        // Particles and trails have no plain variant: they stay with a bent world.
        make("Particles", S::kDynamicVertex, S::kDynamicFragment, "#define BEND\n");
    } else if (id == kGradient) {
        make("Gradient", S::kFullscreenVertex, S::kGradientFragment);
    } else {
        make("Present", S::kFullscreenVertex, S::kPresentFragment);
    }
    return slot->For(state);
}

// A material's draws differ for the device's compile in their texture's kind, their
// blending and whether they write depth.
uint64_t ForwardRenderer::DrawState(const Material& m, bool depthWrites) {
    // The same fallback as in SetMaterialUniforms, so the key describes the texture that is really
    // bound.
    const Texture2D* texture = m.mainTexture ? m.mainTexture : Texture2D::white();
    // The sampling key has bits 0 to 7, the blend mode 8 and 9, depth writes bit 10: key 3, blend
    // value 1 and depth writes give 3 + 256 + 1024 = 1283. A sampling key of 256 or more would run
    // into the blend bits.
    return uint64_t(texture->samplingKey()) | uint64_t(m.blendMode) << 8 | uint64_t(depthWrites) << 10;
}

void ForwardRenderer::BeginFrame() {
    ++frameNumber_;
    stats_.Reset();
    EnsureSceneTargets();
    // Black where no camera draws.
    sceneTarget_->Bind();
    // glClear obeys the depth mask: with it off, the depth buffer would keep its old contents.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ForwardRenderer::EnsureSceneTargets() {
    const QualityPreset& q = QualitySettings::current();
    // A device 1920 wide at a render scale of 0.75 gives 1440. The floor of 1 keeps a window of no
    // size from asking for an empty target.
    const int w = std::max(1, int(std::lround(device_.width() * q.renderScale)));
    const int h = std::max(1, int(std::lround(device_.height() * q.renderScale)));
    const int samples = std::min(q.antiAliasing, device_.maxSamples());
    // One sample is stored as 0 in the description, so the wanted count is folded the same way
    // before comparing. Otherwise a setting of 1 would rebuild the target each frame.
    if (sceneTarget_ && sceneTarget_->width() == w && sceneTarget_->height() == h &&
        sceneTarget_->desc().samples == (samples > 1 ? samples : 0))
        return;
    RenderTargetDesc scene;
    scene.width = w, scene.height = h;
    scene.color = ColorFormat::Srgb8;
    scene.samples = samples > 1 ? samples : 0;
    sceneTarget_ = std::make_unique<RenderTarget>(scene);
    // Its presence is what tells EndFrame that the scene is multisampled, so it must go when the
    // new target is not.
    resolveTarget_.reset();
    if (scene.samples > 0) {
        RenderTargetDesc resolve = scene;
        resolve.samples = 0;
        resolve.depth = false;
        resolveTarget_ = std::make_unique<RenderTarget>(resolve);
    }
}

// Scales by the target's actual size, not the quality setting, so rounding of that size is
// included. With a device 1920 wide and a target of 960, a rectangle at x 960 and 960 wide becomes
// 480 and 480.
PixelRect ForwardRenderer::SceneViewport(const PixelRect& r) const {
    const float sx = float(sceneTarget_->width()) / float(std::max(device_.width(), 1));
    const float sy = float(sceneTarget_->height()) / float(std::max(device_.height(), 1));
    return {int(std::lround(r.x * sx)), int(std::lround(r.y * sy)), int(std::lround(r.width * sx)),
            int(std::lround(r.height * sy))};
}

void ForwardRenderer::RenderCamera(const RenderFrame& frame) {
    ++frameNumber_;  // per-camera values are set once per program and camera
    const Frustum frustum = frame.camera.view.frustum();
    // Bent geometry leaves its bounds: the frustum cannot judge it.
    queue_.Build(frame.items, WorldIsBent() ? nullptr : &frustum, frame.camera.view.position,
                 RenderQueue::Pass::Camera);
    stats_.culled += queue_.culledCount();

    const QualityPreset& q = QualitySettings::current();
    shadowsThisCamera_ = frame.sun.enabled && frame.sun.shadows != LightShadows::None && q.shadows;
    // Runs after the queue is built, because the shadow fit uses its kept bounds, and before the
    // scene target is bound, because it binds a target of its own.
    if (shadowsThisCamera_) ShadowPass(frame);

    sceneTarget_->Bind();
    const PixelRect viewport = SceneViewport(frame.camera.view.pixelRect);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    ClearBackground(frame, viewport);

    // Has to follow the shadow pass, which fills the same buffer with the casters' instances.
    UploadInstances(queue_.instances());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawMeshBatches(frame, queue_.opaque(), true);
    // Transparent surfaces are still tested against the opaque depth but leave none, so they
    // cannot hide blended things drawn after them.
    glDepthMask(GL_FALSE);
    DrawMeshBatches(frame, queue_.transparent(), false);
    DrawDynamic(frame);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ForwardRenderer::ShadowPass(const RenderFrame& frame) {
    const QualityPreset& q = QualitySettings::current();
    const bool anyVisible = !queue_.opaque().empty() || !queue_.transparent().empty();
    // The fit is narrowed to what the camera kept; with nothing visible there are no bounds to
    // pass, hence the null.
    shadowFit_ = ShadowMap::FitToView(frame.camera.view, frame.sun.direction, q.shadowDistance, q.shadowMapSize,
                                      anyVisible ? &queue_.keptBounds() : nullptr);
    RenderTarget& target = shadowMap_.Target(q.shadowMapSize);
    target.Bind();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Faces turned to the light only: for closed meshes the nearest depth is the same,
    // and llvmpipe spends its time per triangle. The slope bias keeps lit faces clear
    // of their own depth.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);

    // Casters are culled by the light's frustum, not the camera's: something outside the view can
    // still throw its shadow into it.
    const Frustum light = Frustum::FromMatrix(shadowFit_.lightViewProjection);
    shadowQueue_.Build(frame.items, WorldIsBent() ? nullptr : &light, frame.camera.view.position,
                       RenderQueue::Pass::ShadowCasters);
    UploadInstances(shadowQueue_.instances());
    // Casters of a bending shader cast their shadow bent, as they are drawn; the bending
    // program is made only when such a caster is in the pass.
    const ShaderProgram* current = nullptr;
    for (const DrawBatch& b : shadowQueue_.opaque()) {
        const bool bends = b.material->shader->bends();
        const ShaderProgram& p = Program(kShadow + (bends ? 1 : 0));
        // Uniforms stay with their program, so the matrix is sent only on a switch; the bend
        // depends on the material and is sent for each bending batch.
        if (&p != current) {
            p.Use();
            p.Set(Uniform::ViewProj, shadowFit_.lightViewProjection);
            current = &p;
        }
        if (bends) SetBend(p, &b.material->values());
        DrawInstanced(b);
        ++stats_.drawCalls, ++stats_.shadowDrawCalls;
    }
    // Left on, the offset would also shift the depth of the scene's own triangles.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

void ForwardRenderer::ClearBackground(const RenderFrame& frame, const PixelRect& viewport) {
    const CameraFrame& c = frame.camera;
    if (c.clear == ClearMode::Nothing) return;
    // glClear ignores the viewport and obeys the scissor, so the viewport alone would not confine
    // it.
    glEnable(GL_SCISSOR_TEST);  // a camera clears its own rectangle only
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glDepthMask(GL_TRUE);
    if (c.clear == ClearMode::SolidColor) {
        // The scene target is sRGB: the clear colour is given in linear light.
        const Color l = ColorSpace::ToLinear(c.background);
        glClearColor(l.r, l.g, l.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Depth and Gradient both come here: colour is kept, and for Gradient it is painted over
        // below.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    if (c.clear != ClearMode::Gradient) return;
    // With the depth test off nothing writes depth either, so the gradient leaves the freshly
    // cleared depth for the meshes.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const ShaderProgram& p = Program(kGradient);
    p.Use();
    // Sent as picked, without the ToLinear that the solid colour goes through.
    p.Set(Uniform::GradientTop, c.gradientTop.r, c.gradientTop.g, c.gradientTop.b, 1.0f);
    p.Set(Uniform::GradientBottom, c.gradientBottom.r, c.gradientBottom.g, c.gradientBottom.b, 1.0f);
    FullscreenTriangle();
}

void ForwardRenderer::DrawMeshBatches(const RenderFrame& frame, const std::vector<DrawBatch>& batches,
                                      bool depthWrites) {
    for (const DrawBatch& b : batches) {
        const Shader* shader = b.material->shader;
        int id = kUnlit;
        // Specular comes with an active LOD of 300 or more. Shadows on, LOD 400 and no bend give
        // kLit + 3.
        if (shader->kind() == ShaderKind::Lit)
            id = kLit + (shadowsThisCamera_ ? 1 : 0) + (shader->activeLOD() >= 300 ? 2 : 0) + (shader->bends() ? 4 : 0);
        const ShaderProgram& p = Program(id, DrawState(*b.material, depthWrites));
        p.Use();
        // The number changes with each camera, so a program used by both the opaque and
        // transparent batches is set up once for this camera and again for the next.
        if (p.frameStamp != frameNumber_) {
            SetFrameUniforms(p, frame);
            p.frameStamp = frameNumber_;
        }
        SetMaterialUniforms(p, *b.material);
        SetBlend(*b.material);
        DrawInstanced(b);
        ++stats_.drawCalls, ++stats_.batches;
        stats_.instances += b.instanceCount;
    }
    glBindVertexArray(0);
}

void ForwardRenderer::DrawDynamic(const RenderFrame& frame) {
    if (frame.dynamicDraws.empty()) return;
    // Far to near within each sorting order; neighbours with one material become one draw.
    dynamicOrder_.resize(frame.dynamicDraws.size());
    for (size_t i = 0; i < dynamicOrder_.size(); ++i) dynamicOrder_[i] = int(i);
    const Vector3 eye = frame.camera.view.position;
    // Squared distances order the same as distances and save the root. The index breaks ties,
    // since std::sort is not stable and equal draws could otherwise swap between frames and
    // flicker.
    std::sort(dynamicOrder_.begin(), dynamicOrder_.end(), [&](int a, int b) {
        const DynamicDraw &x = frame.dynamicDraws[size_t(a)], &y = frame.dynamicDraws[size_t(b)];
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        const float dx = (x.sortPoint - eye).sqrMagnitude(), dy = (y.sortPoint - eye).sqrMagnitude();
        if (dx != dy) return dx > dy;
        return a < b;
    });
    dynamicIndices_.clear();
    for (int i : dynamicOrder_) {
        const DynamicDraw& d = frame.dynamicDraws[size_t(i)];
        // Only the indices are copied into drawing order; they keep pointing into the frame's one
        // vertex array, which is uploaded as it is.
        dynamicIndices_.insert(dynamicIndices_.end(), frame.dynamicIndices.begin() + d.firstIndex,
                               frame.dynamicIndices.begin() + d.firstIndex + d.indexCount);
    }
    // Must come before the index upload: the element buffer binding belongs to the bound vertex
    // array.
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.dynamicVertices.size() * sizeof(DynamicVertex)),
                 frame.dynamicVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(dynamicIndices_.size() * sizeof(uint32_t)),
                 dynamicIndices_.data(), GL_STREAM_DRAW);

    glDisable(GL_CULL_FACE);  // ribbons twist; both sides show
    const ShaderProgram* current = nullptr;
    size_t start = 0;
    for (size_t i = 0; i < dynamicOrder_.size();) {
        const Material* material = frame.dynamicDraws[size_t(dynamicOrder_[i])].material;
        size_t count = 0;
        // Takes in the whole run of one material. Index counts 6, 6 and 12 with materials A, A, B
        // make two draws: 12 indices from byte 0, then 12 from byte 48.
        for (; i < dynamicOrder_.size() && frame.dynamicDraws[size_t(dynamicOrder_[i])].material == material; ++i)
            count += frame.dynamicDraws[size_t(dynamicOrder_[i])].indexCount;
        const ShaderProgram& p = Program(kDynamic, DrawState(*material, false));
        if (&p != current) {
            p.Use();
            p.Set(Uniform::ViewProj, frame.camera.view.viewProjection());
            p.Set(Uniform::MainTex, kMainTextureUnit);
            current = &p;
        }
        SetMaterialUniforms(p, *material);
        SetBlend(*material);
        glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(start * sizeof(uint32_t)));
        start += count;
        ++stats_.drawCalls, ++stats_.dynamicDraws;
    }
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

void ForwardRenderer::SetFrameUniforms(const ShaderProgram& p, const RenderFrame& frame) {
    const ViewProjection& view = frame.camera.view;
    p.Set(Uniform::ViewProj, view.viewProjection());
    p.Set(Uniform::CameraPos, view.position.x, view.position.y, view.position.z);
    p.Set(Uniform::MainTex, kMainTextureUnit);
    // The direction is that in which the light travels; the programs get the way back to it.
    const Vector3 toLight = -frame.sun.direction.normalized();
    p.Set(Uniform::LightDir, toLight.x, toLight.y, toLight.z);
    // A disabled sun is sent as black, so the lit programs need no variant without it.
    SetLinear(p, Uniform::LightColor, frame.sun.color, frame.sun.enabled ? frame.sun.intensity : 0.0f);
    SetLinear(p, Uniform::AmbientSky, frame.environment.ambientSky);
    SetLinear(p, Uniform::AmbientGround, frame.environment.ambientGround);
    const EnvironmentFrame& e = frame.environment;
    p.Set(Uniform::LightingParams, e.wrap, e.rimStrength, e.rimPower, frame.sun.shadowStrength);
    if (shadowsThisCamera_) {
        p.Set(Uniform::ShadowMatrix, shadowFit_.shadowMatrix);
        // The bias follows the texel size, one and a half texels, so it grows when the map covers
        // a wider area.
        p.Set(Uniform::ShadowNormalBias, shadowFit_.texelSize * 1.5f);
        p.Set(Uniform::ShadowMap, kShadowMapUnit);
        glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.Target(QualitySettings::current().shadowMapSize).depthTexture());
    }
    float position[kMaxSpots * 4], direction[kMaxSpots * 4], color[kMaxSpots * 4];
    const int spots = std::min<int>(kMaxSpots, int(frame.spots.size()));
    for (int i = 0; i < spots; ++i) {
        const SpotLightFrame& s = frame.spots[size_t(i)];
        const Vector3 d = s.direction.normalized();
        const Color c = ColorSpace::ToLinear(s.color);
        // Half the full cone angle, as a cosine: 60 degrees gives cos 30, about 0.866.
        const float outer = std::cos(s.spotAngle * 0.5f * Mathf::Deg2Rad);
        // Held at 99% of the outer angle so that the two cosines differ and the fade between them
        // has a width. An inner angle of 80 in a cone of 60 becomes 59.4.
        const float inner = std::cos(std::min(s.innerSpotAngle, s.spotAngle * 0.99f) * 0.5f * Mathf::Deg2Rad);
        // Keeps the inverse square below finite for a range of zero; a range of 10 gives 0.01.
        const float range = std::max(s.range, 1e-3f);
        const float p4[4] = {s.position.x, s.position.y, s.position.z, 1.0f / (range * range)};
        const float d4[4] = {d.x, d.y, d.z, outer};
        const float c4[4] = {c.r * s.intensity, c.g * s.intensity, c.b * s.intensity, inner};
        std::copy(p4, p4 + 4, position + i * 4);
        std::copy(d4, d4 + 4, direction + i * 4);
        std::copy(c4, c4 + 4, color + i * 4);
    }
    // Sent even when zero, as the program would otherwise keep the last camera's count. Only the
    // first `spots` entries of the arrays are filled.
    p.Set(Uniform::SpotCount, spots);
    p.SetArray4(Uniform::SpotPosition, position, spots);
    p.SetArray4(Uniform::SpotDirection, direction, spots);
    p.SetArray4(Uniform::SpotColor, color, spots);
}

void ForwardRenderer::SetMaterialUniforms(const ShaderProgram& p, const Material& m) {
    const Color c = ColorSpace::ToLinear(m.color);
    p.Set(Uniform::Color, c.r, c.g, c.b, c.a);
    // Black is written out for materials without emission, because the program still holds the
    // previous material's value.
    if (m.emissionEnabled) SetLinear(p, Uniform::Emission, m.emissionColor);
    else p.Set(Uniform::Emission, 0.0f, 0.0f, 0.0f);
    p.Set(Uniform::MainTexST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
          m.mainTextureOffset.y);
    (m.mainTexture ? m.mainTexture : Texture2D::white())->Bind(kMainTextureUnit);
    if (p.Has(Uniform::BendAmount)) SetBend(p, &m.values());
}

void ForwardRenderer::SetBend(const ShaderProgram& p, const ShaderValues* material) {
    const ShaderIds& ids = ShaderIds::get();
    const ShaderValues& globals = Shader::globals();
    // A material that leans on its own ("_BendHeight") takes none of the world's values:
    // the world bend would lean it too. Otherwise a material's own value wins over the
    // global one of the same name.
    const bool leans = material && material->Has(ids.bendHeight);
    // Looks in the material, then in the globals, then takes the fallback. A leaning material
    // skips the globals, so without a bend amount of its own it stays straight even in a bent
    // world.
    auto value = [&](int id, Vector4 fallback) {
        Vector4 v = fallback;
        if (!(material && material->TryGet(id, v)) && !leans) globals.TryGet(id, v);
        return v;
    };
    const Vector4 amount = value(ids.bendAmount, {});
    // Sent before the early return, so that a zero replaces the amount of the material drawn
    // before.
    p.Set(Uniform::BendAmount, amount.x, amount.y, amount.z, 0.0f);
    if (amount.xyz() == Vector3::zero()) return;  // the programs skip the rest
    const Vector4 origin = value(ids.bendOrigin, {}), center = value(ids.center, {});
    p.Set(Uniform::BendOrigin, origin.x, origin.y, origin.z, 0.0f);
    p.Set(Uniform::BendCenter, center.x, center.y, center.z, 0.0f);
    p.Set(Uniform::BendParams, value(ids.bendFalloff, {}).x, value(ids.power, {1, 0, 0, 0}).x,
          value(ids.bendHeight, {}).x, 0.0f);
}

void ForwardRenderer::UploadInstances(const std::vector<InstanceData>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replaces the whole buffer, so the batches of an earlier upload can no longer be drawn from
    // it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(InstanceData)), instances.data(),
                 GL_STREAM_DRAW);
}

void ForwardRenderer::SetBlend(const Material& m) {
    switch (m.blendMode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            // Alpha has factors of its own so that coverage adds up: 0.5 over an opaque 1 gives
            // 0.5 + 1 * 0.5 = 1, where the colour's factors would give 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds light by the source's alpha and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

void ForwardRenderer::DrawInstanced(const DrawBatch& b) {
    b.mesh->Bind();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The batch's first instance is applied by moving the attribute pointers, as GLES 3.0 draws
    // have no base instance. The pointers take the array buffer bound just above and are set again
    // for each batch, since batches can share a mesh.
    VertexLayout::BindInstanceAttributes(b.firstInstance);
    const SubMesh range = b.mesh->GetSubMesh(b.subMesh);
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(range.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(size_t(range.firstIndex) * sizeof(uint32_t)), b.instanceCount);
}

void ForwardRenderer::FullscreenTriangle() {
    glBindVertexArray(emptyVao_);
    // No attributes are bound, so the vertex shader has to make its three corners without vertex
    // data.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats_.drawCalls;
}

void ForwardRenderer::EndFrame() {
    // A multisampled target is resolved into the single-sampled one first, so that the present
    // program can read it as an ordinary texture.
    if (resolveTarget_) sceneTarget_->BlitColorTo(*resolveTarget_);
    const RenderTarget& source = resolveTarget_ ? *resolveTarget_ : *sceneTarget_;
    device_.BindPresentTarget();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const ShaderProgram& p = Program(kPresent);
    p.Use();
    p.Set(Uniform::SourceTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.colorTexture());
    FullscreenTriangle();
    gl::CheckErrors("frame");
}

}  // namespace tb

/*
 * Fits an orthographic light volume to what the camera sees and holds the depth target drawn with
 * it. FitToView turns the camera's view slice into light space, narrows it by the visible bounds,
 * rounds its size, snaps its centre to texels and builds the matrices from the result. It touches
 * no device or member state; only Target does.
 */
#include "platform/render/ShadowMap.h"

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace tb {
namespace {

// Starts inside out, so the first point added sets both corners.
struct LightBox {
    glm::vec3 lo{1e30f}, hi{-1e30f};
    void Add(const glm::vec3& p) { lo = glm::min(lo, p), hi = glm::max(hi, p); }
};

// The camera's view between its near plane and the shadow distance.
std::array<glm::vec3, 8> ViewSlice(const ViewProjection& camera, float shadowDistance) {
    const float farZ = std::min(camera.farClip, camera.nearClip + shadowDistance);
    // The fraction of the whole near-to-far ray to keep: near 1, far 101 and a shadow distance of
    // 50 give farZ 51 and t 0.5.
    const float t = (farZ - camera.nearClip) / (camera.farClip - camera.nearClip);
    const glm::mat4 inverse = glm::inverse(camera.viewProjection());
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f);
        const glm::vec4 n = inverse * glm::vec4(ndc, -1.0f, 1.0f), f = inverse * glm::vec4(ndc, 1.0f, 1.0f);
        const glm::vec3 nearWorld = glm::vec3(n) / n.w, farWorld = glm::vec3(f) / f.w;
        corners[size_t(i)] = nearWorld;
        corners[size_t(i + 4)] = nearWorld + (farWorld - nearWorld) * t;  // depth is linear along the ray
    }
    return corners;
}

}  // namespace

ShadowMap::Fit ShadowMap::FitToView(const ViewProjection& camera, Vector3 lightDirection, float shadowDistance,
                                    int mapSize, const Bounds* visible, float reach) {
    const glm::vec3 dir = glm::normalize(lightDirection.glm());
    // An up vector parallel to the light would leave lookAtLH without a sideways axis, so a nearly
    // vertical light takes z instead.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Looking from the world origin makes this a pure rotation, independent of the camera; the
    // texel snapping below relies on that.
    const glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), dir, up);

    LightBox slice;
    for (const glm::vec3& c : ViewSlice(camera, shadowDistance)) slice.Add(glm::vec3(lightView * glm::vec4(c, 1.0f)));
    LightBox box = slice;
    if (visible) {
        LightBox objects;
        for (int i = 0; i < 8; ++i) {
            const Vector3 e = visible->extents;
            const glm::vec3 corner = visible->center.glm() +
                                     glm::vec3((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z);
            objects.Add(glm::vec3(lightView * glm::vec4(corner, 1.0f)));
        }
        box.lo = glm::max(slice.lo, objects.lo);
        box.hi = glm::min(slice.hi, objects.hi);
        // Depth is widened, not cut: a caster nearer the light than the slice must stay in the
        // volume.
        box.lo.z = std::min(slice.lo.z, objects.lo.z);
        box.hi.z = std::max(slice.hi.z, objects.hi.z);
        if (box.lo.x >= box.hi.x || box.lo.y >= box.hi.y) box = slice;  // nothing visible in range
    }
    // Whole-unit sizes and a square map: the texel size only changes in steps.
    const float size = std::max(1.0f, std::ceil(std::max(box.hi.x - box.lo.x, box.hi.y - box.lo.y)));
    const float texel = size / float(mapSize);
    glm::vec2 center = (glm::vec2(box.lo) + glm::vec2(box.hi)) * 0.5f;
    // With a texel of 0.5, a centre at 3.7 snaps to 3.5.
    center = glm::floor(center / texel) * texel;  // the grid stays fixed in the world
    const float half = size * 0.5f;
    const glm::mat4 projection =
        glm::orthoLH_NO(center.x - half, center.x + half, center.y - half, center.y + half, box.lo.z - reach, box.hi.z);

    Fit fit;
    fit.lightViewProjection = projection * lightView;
    // The scale applies first, then the shift: -1 becomes 0 and 1 becomes 1.
    const glm::mat4 toUnit = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    fit.shadowMatrix = toUnit * fit.lightViewProjection;
    fit.texelSize = texel;
    return fit;
}

// Changing the size destroys the old target, so a reference from an earlier call must not be kept
// across it.
RenderTarget& ShadowMap::Target(int mapSize) {
    if (!target_ || target_->width() != mapSize) {
        RenderTargetDesc desc;
        desc.width = desc.height = mapSize;
        desc.color = ColorFormat::None;
        desc.depthTexture = true;
        target_ = std::make_unique<RenderTarget>(desc);
    }
    return *target_;
}

}  // namespace tb

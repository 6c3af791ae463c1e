/*
 * Builds a camera's view and lens matrices and converts points between world, viewport and screen
 * space. Perspective and Orthographic each make a projection and hand it to Placed, which adds the
 * view matrix and stores the rectangle and clip distances. The conversions then read only those
 * stored values, so a point goes from world through view and clip space to the viewport, and back
 * through the inverse matrices.
 */
#include "platform/render/ViewProjection.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/glm.hpp>

namespace tb {
namespace {

// The camera's pose has rotation and translation but no scale, so its inverse keeps view z in
// world units.
glm::mat4 WorldToCamera(Vector3 position, Quaternion rotation) {
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), position.glm()) * glm::mat4_cast(rotation.glm());
    return glm::inverse(cameraToWorld);
}

// A rectangle without height gives 1, which keeps the projections free of a division by zero.
float Aspect(PixelRect r) { return r.height > 0 ? float(r.width) / float(r.height) : 1.0f; }

}  // namespace

ViewProjection ViewProjection::Perspective(Vector3 position, Quaternion rotation, float fieldOfView, float nearClip,
                                           float farClip, PixelRect pixelRect) {
    return Placed(position, rotation, PerspectiveProjection(fieldOfView, nearClip, farClip, pixelRect), nearClip,
                  farClip, pixelRect);
}

ViewProjection ViewProjection::Orthographic(Vector3 position, Quaternion rotation, float size, float nearClip,
                                            float farClip, PixelRect pixelRect) {
    return Placed(position, rotation, OrthographicProjection(size, nearClip, farClip, pixelRect), nearClip, farClip,
                  pixelRect);
}

glm::mat4 ViewProjection::PerspectiveProjection(float fieldOfView, float nearClip, float farClip,
                                                PixelRect pixelRect) {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(pixelRect), nearClip, farClip);
}

glm::mat4 ViewProjection::OrthographicProjection(float size, float nearClip, float farClip, PixelRect pixelRect) {
    // Size 5 in a 540 x 960 rectangle gives 5 * 0.5625, so x spans -2.8125 to 2.8125.
    const float halfWidth = size * Aspect(pixelRect);
    return glm::orthoLH_NO(-halfWidth, halfWidth, -size, size, nearClip, farClip);
}

// The projection must come from the same clip distances and rectangle as passed here; nothing
// checks that they agree.
ViewProjection ViewProjection::Placed(Vector3 position, Quaternion rotation, const glm::mat4& projection,
                                      float nearClip, float farClip, PixelRect pixelRect) {
    ViewProjection v;
    v.worldToCamera = WorldToCamera(position, rotation);
    v.projection = projection;
    v.pixelRect = pixelRect;
    v.position = position;
    v.nearClip = nearClip, v.farClip = farClip;
    return v;
}

float ViewProjection::aspect() const { return Aspect(pixelRect); }

Vector3 ViewProjection::WorldToViewportPoint(Vector3 world) const {
    const glm::vec4 view = worldToCamera * glm::vec4(world.glm(), 1.0f);
    const glm::vec4 clip = projection * view;
    // Points behind the camera keep a mirrored x, y as in the component engine; w = 0
    // (on the camera plane) would divide by zero, so it is nudged.
    const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    // Clip x and y of -1..1 become 0..1, while z is taken before projection because clip depth is
    // not a distance.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 ViewProjection::ViewportToWorldPoint(Vector3 viewport) const {
    // A point on the ray through the viewport point, `z` in front of the camera.
    const glm::mat4 inverse = glm::inverse(viewProjection());
    const glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    // Depths -1 and 1 are the near and far planes in the projections made above.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
    // Depth along the camera's forward axis is linear along this segment.
    const float za = (worldToCamera * glm::vec4(a, 1.0f)).z, zb = (worldToCamera * glm::vec4(b, 1.0f)).z;
    // Not clamped: a depth outside the clip range continues along the same line. With planes at
    // 0.3 and 1000, z = 10 gives t = 9.7 / 999.7, about 0.0097.
    const float t = zb != za ? (viewport.z - za) / (zb - za) : 0.0f;
    return Vector3(a + (b - a) * t);
}

Vector3 ViewProjection::ViewportToScreenPoint(Vector3 v) const {
    return {pixelRect.x + v.x * pixelRect.width, pixelRect.y + v.y * pixelRect.height, v.z};
}

Vector3 ViewProjection::ScreenToViewportPoint(Vector3 s) const {
    // An empty rectangle divides by 1 instead of 0.
    const float w = pixelRect.width > 0 ? float(pixelRect.width) : 1.0f;
    const float h = pixelRect.height > 0 ? float(pixelRect.height) : 1.0f;
    return {(s.x - pixelRect.x) / w, (s.y - pixelRect.y) / h, s.z};
}

}  // namespace tb

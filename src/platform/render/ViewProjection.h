#pragma once
#include <glm/mat4x4.hpp>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/render/Frustum.h"
#include "platform/render/Window.h"

namespace tb {

// A camera's matrices and where it draws in the picture, with the conversions between
// world, viewport (0..1 across the camera's rectangle, origin bottom left) and screen
// (pixels of the picture, origin bottom left). A viewport or screen point's z is the
// distance in world units in front of the camera, as in the component engine.
//
// The world is left-handed (x right, y up, z forward) and the camera looks along its
// local +z. That maps onto GL's clip space without a mirror: x stays right, y up, and
// view z becomes depth, so clockwise fronts stay clockwise on screen.
struct ViewProjection {
    glm::mat4 worldToCamera{1.0f};
    glm::mat4 projection{1.0f};
    PixelRect pixelRect;
    Vector3 position;
    float nearClip = 0.3f, farClip = 1000.0f;

    // fieldOfView: vertical, degrees. aspect: width / height.
    static ViewProjection Perspective(Vector3 position, Quaternion rotation, float fieldOfView, float nearClip,
                                      float farClip, PixelRect pixelRect);
    // orthographicSize: half the view's height in world units.
    static ViewProjection Orthographic(Vector3 position, Quaternion rotation, float orthographicSize,
                                       float nearClip, float farClip, PixelRect pixelRect);
    // The lens alone, as the two above make it: a camera that moves but keeps its lens
    // makes it once and places it with Placed.
    static glm::mat4 PerspectiveProjection(float fieldOfView, float nearClip, float farClip, PixelRect pixelRect);
    static glm::mat4 OrthographicProjection(float orthographicSize, float nearClip, float farClip,
                                            PixelRect pixelRect);
    static ViewProjection Placed(Vector3 position, Quaternion rotation, const glm::mat4& projection, float nearClip,
                                 float farClip, PixelRect pixelRect);

    glm::mat4 viewProjection() const { return projection * worldToCamera; }
    Frustum frustum() const { return Frustum::FromMatrix(viewProjection()); }
    float aspect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
};

}  // namespace tb

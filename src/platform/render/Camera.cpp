/*
 * Keeps the list of enabled cameras and turns a camera's settings into what a frame needs to be
 * drawn. OnEnable and OnDisable maintain the list that main() and allCameras() read. Describe()
 * pulls the rest together: pixelRect() turns the normalised rectangle into whole pixels of the
 * current Screen, viewProjection() joins that with the transform's pose, and the clear settings
 * are copied beside it. Nothing is cached here, so a changed field or screen size shows at the
 * next call.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/EnabledList.h"
#include "platform/render/Screen.h"

namespace tb {
namespace {

EnabledList<Camera>& Cameras() {
    static EnabledList<Camera> list;
    return list;
}

ClearMode ToClearMode(CameraClearFlags f) {
    switch (f) {
        case CameraClearFlags::Gradient: return ClearMode::Gradient;
        case CameraClearFlags::SolidColor: return ClearMode::SolidColor;
        case CameraClearFlags::Depth: return ClearMode::DepthOnly;
        case CameraClearFlags::Nothing: return ClearMode::Nothing;
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return ClearMode::SolidColor;
}

}  // namespace

TB_REGISTER_COMPONENT(Camera);

void Camera::Reflect(TypeBuilder<Camera>& b) {
    b.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("gradientTop", &Camera::gradientTop)
        .Field("gradientBottom", &Camera::gradientBottom)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
}

Camera* Camera::main() {
    // The list runs in order of enabling, so with two tagged cameras the one enabled earlier wins,
    // whatever their depth.
    for (Camera* c : Cameras().items())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras().items(); }

void Camera::OnEnable() { Cameras().Add(this); }
void Camera::OnDisable() { Cameras().Remove(this); }

PixelRect Camera::pixelRect() const {
    const float w = float(Screen::width()), h = float(Screen::height());
    // Edges are rounded, not sizes, so cameras side by side share an edge without gap or overlap:
    // on a width of 101, halves meet at 51 and are 51 and 50 wide.
    const int x0 = int(std::lround(Mathf::Clamp01(rect.xMin()) * w)), y0 = int(std::lround(Mathf::Clamp01(rect.yMin()) * h));
    const int x1 = int(std::lround(Mathf::Clamp01(rect.xMax()) * w)), y1 = int(std::lround(Mathf::Clamp01(rect.yMax()) * h));
    // At least one pixel each way, which keeps aspect() from dividing by zero.
    return {x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
}

float Camera::aspect() const {
    const PixelRect r = pixelRect();
    return float(r.width) / float(r.height);
}

ViewProjection Camera::viewProjection() const {
    const Transform* t = transform();
    const Vector3 p = t ? t->position() : Vector3::zero();
    const Quaternion q = t ? t->rotation() : Quaternion::identity();
    if (orthographic) return ViewProjection::Orthographic(p, q, orthographicSize, nearClipPlane, farClipPlane, pixelRect());
    return ViewProjection::Perspective(p, q, fieldOfView, nearClipPlane, farClipPlane, pixelRect());
}

void Camera::Describe(CameraFrame& out) const {
    out.view = viewProjection();
    out.clear = ToClearMode(clearFlags);
    out.background = backgroundColor;
    out.gradientTop = gradientTop;
    out.gradientBottom = gradientBottom;
}

}  // namespace tb

/*
 * Keeps the list of enabled cameras and turns a camera's fields into the pixel rectangle,
 * projection and clear settings a frame is drawn with. Enabling and disabling edit the list that
 * main() and allCameras() read. The rectangle and projection are cached beside a snapshot of the
 * values they came from, so code may assign the public fields at any time: the next getter sees
 * the difference and rebuilds. The pose is not part of that snapshot and is read afresh for each
 * view.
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
    // Reached only when the field holds a number that names none of the cases above.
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

// The first tagged camera in list order wins, whatever its depth; a disabled one has left the list
// and is not found.
Camera* Camera::main() {
    for (Camera* c : Cameras().items())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras().items(); }

void Camera::OnEnable() { Cameras().Add(this); }
void Camera::OnDisable() { Cameras().Remove(this); }

// A field added to Lens must be compared here and filled in LensNow(), or changing it leaves the
// old projection standing.
bool Camera::Lens::operator==(const Lens& o) const {
    return Mathf::SameBits(rect, o.rect) && screenWidth == o.screenWidth && screenHeight == o.screenHeight &&
           Mathf::SameBits(fieldOfView, o.fieldOfView) && Mathf::SameBits(nearClip, o.nearClip) &&
           Mathf::SameBits(farClip, o.farClip) && Mathf::SameBits(orthographicSize, o.orthographicSize) &&
           orthographic == o.orthographic;
}

Camera::Lens Camera::LensNow() const {
    Lens l;
    l.rect = rect;
    l.screenWidth = Screen::width();
    l.screenHeight = Screen::height();
    l.fieldOfView = fieldOfView;
    l.nearClip = nearClipPlane;
    l.farClip = farClipPlane;
    l.orthographicSize = orthographicSize;
    l.orthographic = orthographic;
    return l;
}

void Camera::MakeLens() const {
    const Lens now = LensNow();
    // Before the first build lens_ describes nothing that was computed, so a match with it alone
    // proves nothing.
    if (lensMade_ && now == lens_) return;
    const float w = float(now.screenWidth), h = float(now.screenHeight);
    const Rect& r = now.rect;
    // The edges are rounded, not the size, so neighbouring views share a border: 101 pixels split
    // at 0.5 give 0 to 51 and 51 to 101, while two rounded widths would add up to 102.
    const int x0 = int(std::lround(Mathf::Clamp01(r.xMin()) * w)), y0 = int(std::lround(Mathf::Clamp01(r.yMin()) * h));
    const int x1 = int(std::lround(Mathf::Clamp01(r.xMax()) * w)), y1 = int(std::lround(Mathf::Clamp01(r.yMax()) * h));
    // At least one pixel each way, which keeps the division in aspect() off zero.
    pixelRect_ = {x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
    projection_ = now.orthographic
                      ? ViewProjection::OrthographicProjection(now.orthographicSize, now.nearClip, now.farClip, pixelRect_)
                      : ViewProjection::PerspectiveProjection(now.fieldOfView, now.nearClip, now.farClip, pixelRect_);
    lens_ = now;
    lensMade_ = true;
}

PixelRect Camera::pixelRect() const {
    MakeLens();
    return pixelRect_;
}

float Camera::aspect() const {
    const PixelRect r = pixelRect();
    return float(r.width) / float(r.height);
}

ViewProjection Camera::viewProjection() const {
    // Has to come first, since projection_ and pixelRect_ are read straight from the cache below.
    MakeLens();
    const Transform* t = transform();
    const Vector3 p = t ? t->position() : Vector3::zero();
    const Quaternion q = t ? t->rotation() : Quaternion::identity();
    return ViewProjection::Placed(p, q, projection_, nearClipPlane, farClipPlane, pixelRect_);
}

void Camera::Describe(CameraFrame& out) const {
    out.view = viewProjection();
    out.clear = ToClearMode(clearFlags);
    out.background = backgroundColor;
    out.gradientTop = gradientTop;
    out.gradientBottom = gradientBottom;
}

}  // namespace tb

/*
 * Turns screen points into points on a rectangle's plane, and world points into screen points. The
 * containment test asks for the local point, which asks for the world point, so the null and
 * edge-on checks in that innermost step guard the whole chain, and on a false result the output is
 * left unwritten.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace tb {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector3& worldPoint) {
    if (!rect) return false;
    const Vector3 normal = rect->rotation() * Vector3::forward();
    const Vector3 onPlane = rect->position();
    // The line (x, y, z) through the screen point, along world z.
    const float along = normal.z;
    if (Mathf::Abs(along) < 1e-6f) return false;
    const Vector3 start{screenPoint.x, screenPoint.y, 0.0f};
    // Solves Dot(start + t * z - onPlane, normal) = 0 for t, which is also the world z because
    // start lies at z 0. With normal (0, 0, 1) and the rectangle at z 5, t is 5.
    const float t = Vector3::Dot(onPlane - start, normal) / along;
    worldPoint = {screenPoint.x, screenPoint.y, t};
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, world)) return false;
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
    Vector2 local;
    // The rectangle is read only after the conversion succeeded, which rules out null.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    const Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

}  // namespace tb

#pragma once
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace tb {

class Camera;
class RectTransform;

// Conversions between screen pixels and user-interface rectangles on screen canvases,
// where world positions are screen pixels: a screen point is the line through it
// along the view direction (world z), met with the rectangle's plane.
class RectTransformUtility {
public:
    // The point of the rectangle's plane under a screen point, in the rectangle's local
    // space (origin at the pivot). False only when the plane is seen edge-on; a point
    // outside the rectangle still converts.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
    // A world point on the screen: through the camera for the 3D world, as it stands
    // for a screen canvas's own points (no camera).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};

}  // namespace tb

#pragma once
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace tb {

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
    // A world point of a screen canvas on the screen.
    static Vector2 WorldToScreenPoint(Vector3 worldPoint) { return {worldPoint.x, worldPoint.y}; }
};

}  // namespace tb

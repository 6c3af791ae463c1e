#pragma once

namespace tb {

class RectTransform;

// What the components of an element ask of a layout group along one axis (0 across,
// 1 up): among the enabled ILayoutElement components, the highest priority that
// answers (a value of 0 or more) wins, and among equals the largest value.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    // An inactive element, or one with LayoutElement.ignoreLayout, takes no part.
    static bool Ignored(const RectTransform* rect);
};

}  // namespace tb

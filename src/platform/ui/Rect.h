#pragma once
#include "platform/core/Mathf.h"
#include "platform/core/Vector2.h"

namespace tb {

// An axis-aligned rectangle: a corner (the minimum) and a size. In a RectTransform's
// local space the corner is relative to the pivot; in the draw list it is in pixels.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included, as a tap on the border of a button still hits it.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    bool Overlaps(const Rect& o) const { return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax(); }
    // The common part; empty (zero size) when they do not overlap.
    static Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = Mathf::Max(a.x, b.x), y0 = Mathf::Max(a.y, b.y);
        const float x1 = Mathf::Min(a.xMax(), b.xMax()), y1 = Mathf::Min(a.yMax(), b.yMax());
        return MinMaxRect(x0, y0, Mathf::Max(x0, x1), Mathf::Max(y0, y1));
    }

    bool operator==(const Rect& o) const = default;
};

}  // namespace tb

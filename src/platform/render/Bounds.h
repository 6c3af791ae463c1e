/*
 * Keeps a box as its centre and half size, and derives the corners whenever it is grown or tested.
 * Growing goes through SetMinMax, which turns corners back into the stored form.
 */
#pragma once
#include <glm/mat4x4.hpp>

#include "platform/core/Vector3.h"

namespace tb {

// An axis-aligned box in world units: a renderer's bounds, a mesh's bounds.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    // The box it starts from stays inside the result, so a box built from points should begin at
    // the first of them.
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        SetMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
    }
    // Faces count as inside, and boxes that merely touch intersect.
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    bool Intersects(const Bounds& b) const {
        Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
    }

    // The box around this one after an affine transform (renderer bounds from mesh bounds).
    Bounds Transformed(const glm::mat4& m) const {
        glm::vec3 c = glm::vec3(m * glm::vec4(center.glm(), 1.0f));
        glm::vec3 e(0.0f);
        // Absolute values stop negative matrix entries from shrinking the box: a 45 degree turn
        // about Z takes extents (1, 1, 1) to about (1.41, 1.41, 1).
        for (int col = 0; col < 3; ++col)
            e += glm::abs(glm::vec3(m[col])) * extents[col];
        Bounds b;
        b.center = Vector3(c);
        b.extents = Vector3(e);
        return b;
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace tb

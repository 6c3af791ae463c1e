#include "platform/physics/ShapeRay.h"

#include <cmath>
#include <limits>
#include <utility>

namespace tb {

// The slabs method in the box's own frame: the ray enters the box where it has entered
// all three slabs, and leaves where it leaves the first. The normal is the face of the
// slab entered last.
bool ShapeRay::Box(const btTransform& pose, const btVector3& halfExtents, const btVector3& from, const btVector3& to,
                   Hit& hit) {
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3 origin = (from - pose.getOrigin()) * basis;  // transposed basis: into the box's frame
    const btVector3 delta = (to - from) * basis;
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis], d = delta[axis], h = halfExtents[axis];
        if (d == 0.0f) {
            if (o < -h || o > h) return false;  // parallel to the slab and outside it
            continue;
        }
        const float inverse = 1.0f / d;
        float entry = (-h - o) * inverse, exit = (h - o) * inverse;
        float sign = -1.0f;  // entered through the face at -h when moving up the axis
        if (entry > exit) {
            std::swap(entry, exit);
            sign = 1.0f;
        }
        if (entry > enter) {
            enter = entry;
            enterAxis = axis;
            enterSign = sign;
        }
        if (exit < leave) leave = exit;
        if (enter > leave) return false;
    }
    // Starting inside or on the box (no slab entered ahead), or reaching it past the end.
    if (enterAxis < 0 || !(enter > 0.0f) || enter > 1.0f) return false;
    hit.fraction = enter;
    hit.normal = basis.getColumn(enterAxis) * enterSign;
    return true;
}

// |from + t (to - from) - centre| = radius, the smaller root.
bool ShapeRay::Sphere(const btVector3& centre, float radius, const btVector3& from, const btVector3& to, Hit& hit) {
    const btVector3 m = from - centre, d = to - from;
    const float c = m.dot(m) - radius * radius;
    if (!(c > 0.0f)) return false;  // starts inside or on the sphere
    const float b = m.dot(d);
    if (b >= 0.0f) return false;  // heading away
    const float a = d.dot(d);
    const float discriminant = b * b - a * c;
    if (discriminant < 0.0f) return false;
    const float t = (-b - std::sqrt(discriminant)) / a;
    if (!(t > 0.0f) || t > 1.0f) return false;
    hit.fraction = t;
    hit.normal = (m + d * t).normalized();
    return true;
}

}  // namespace tb

#pragma once
#include <LinearMath/btTransform.h>

namespace tb {

// Where a ray first enters a box or a sphere, worked out in closed form. Bullet answers
// a ray against any convex shape by an iterative convex cast, which costs far more than
// these two shapes need and leaves its fraction and normal a few bits off; the walls,
// crushers and pickups of a level are boxes and spheres, and a ray asked of them costs
// a few multiplications here.
//
// A ray that starts inside (or on) the shape does not enter it: no hit, as the queries
// report no collider a cast starts in.
class ShapeRay {
public:
    struct Hit {
        float fraction = 1;         // along from -> to, in [0, 1]
        btVector3 normal{0, 0, 0};  // world space, unit length, against the ray
    };

    // A box of these half extents placed at `pose` (its centre and rotation).
    static bool Box(const btTransform& pose, const btVector3& halfExtents, const btVector3& from, const btVector3& to,
                    Hit& hit);
    static bool Sphere(const btVector3& centre, float radius, const btVector3& from, const btVector3& to, Hit& hit);
};

}  // namespace tb

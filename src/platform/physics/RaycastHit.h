#pragma once
#include "platform/core/Vector3.h"

namespace tb {

class Collider;
class Rigidbody;
class Transform;

// What a ray or sphere cast met.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;                     // world position of the hit on the collider's surface
    Vector3 normal;                    // unit surface normal at the hit
    float distance = 0.0f;             // from the origin along the cast
    Rigidbody* rigidbody = nullptr;    // the collider's attached rigid body, or null
    Transform* transform = nullptr;    // the rigid body's transform, else the collider's
};

// Whether a query meets trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace tb

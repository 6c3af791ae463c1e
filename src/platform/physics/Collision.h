#pragma once
#include <span>

#include "platform/core/Vector3.h"

namespace tb {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, as the receiving side sees it.
struct ContactPoint {
    Vector3 point;             // world position, midway between the two surfaces
    Vector3 normal;            // unit, from the other collider towards this one
    float separation = 0.0f;   // distance between the surfaces; negative when they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives: the other side of the contact and how it touched.
// Valid during the callback only; copy what you keep. Bodies' velocities read during
// the callback are those after the step, once the solver has pushed the two apart;
// relativeVelocity keeps how they approached.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    Rigidbody* rigidbody = nullptr;    // its rigid body, or null for a static collider
    Transform* transform = nullptr;    // its transform
    // This body's velocity minus the other's, as they came together in the step.
    Vector3 relativeVelocity;
    std::span<const ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace tb

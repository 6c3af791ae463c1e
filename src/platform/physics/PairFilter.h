#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

class btCollisionObject;

namespace tb {

class Collider;
class Rigidbody;

// Which Bullet objects may become a pair, with the component engine's rules instead of
// Bullet's default groups (which leave kinematic bodies out of static triggers):
//   - their layers collide in the project's matrix (group = layer bit, mask = matrix row);
//   - at least one of them has a rigid body, kinematic or not: two static colliders never meet;
//   - they do not belong to the same rigid body.
// Kinematic–static pairs therefore exist; the contact tracker ignores those that are
// neither a trigger pair nor touched by a dynamic body.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    // The rigid body a Bullet object moves with, or null for a static collider.
    static Rigidbody* OwnerOf(const btCollisionObject* object);
    // The collider of a Bullet object that a contact or hit came from; `childIndex` is
    // the compound child Bullet reports (ignored for single-shape objects).
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
};

}  // namespace tb

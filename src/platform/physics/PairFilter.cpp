/*
 * Applies the pairing rules to the two proxies and traces a Bullet object back to its component:
 * the user index tells whether the user pointer holds a Rigidbody or a Collider, so the two must
 * be set together.
 */
#include "platform/physics/PairFilter.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace tb {

Rigidbody* PairFilter::OwnerOf(const btCollisionObject* object) {
    void* p = object->getUserPointer();
    if (!p) return nullptr;
    if (object->getUserIndex() == bullet::kBody) return static_cast<Rigidbody*>(p);
    return static_cast<Collider*>(p)->binding().owner;
}

Collider* PairFilter::ColliderOf(const btCollisionObject* object, int childIndex) {
    void* p = object->getUserPointer();
    if (!p) return nullptr;
    if (object->getUserIndex() == bullet::kStandaloneCollider) return static_cast<Collider*>(p);
    const std::vector<Collider*>& colliders = static_cast<Rigidbody*>(p)->binding().colliders;
    // A lone collider may be the body's shape itself, without a compound, so the child index is
    // not consulted.
    if (colliders.size() == 1) return colliders[0];
    if (childIndex < 0 || childIndex >= static_cast<int>(colliders.size())) return nullptr;
    return colliders[static_cast<size_t>(childIndex)];
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask)) return false;
    if (!(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask)) return false;
    const Rigidbody* a = OwnerOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const Rigidbody* b = OwnerOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a && !b) return false;
    // A body and a static collider differ (one is null) and pass; a body never meets its own
    // triggers or meshes.
    return a != b;
}

}  // namespace tb

#pragma once
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

namespace tb {

// Bullet's tree broadphase, except where a static collider (one that moves with no
// body) is moved by code: two static colliders never make a pair (PairFilter), so its
// new pairs are looked for among the proxies that belong to a body, a handful, instead
// of by a walk of both of Bullet's trees, which hold the whole level. A crusher or a
// spinner leaves its fattened bounds most frames, and that walk was most of what its
// move cost. The pairs found are the ones Bullet's walk would find: the same leaves
// and the same overlap test.
class BodyPairBroadphase : public btDbvtBroadphase {
public:
    explicit BodyPairBroadphase(btOverlappingPairCache* pairs);

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

private:
    static bool BelongsToBody(const btBroadphaseProxy* proxy);
    void PairWithBodies(btDbvtProxy* proxy);

    std::vector<btDbvtProxy*> bodyProxies_;  // of bodies and of colliders that move with one
};

}  // namespace tb

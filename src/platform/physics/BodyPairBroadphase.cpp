#include "platform/physics/BodyPairBroadphase.h"

#include <algorithm>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PairFilter.h"

namespace tb {
namespace {

bool SameVolume(const btDbvtVolume& a, const btDbvtVolume& b) {
    return bullet::SameBits(a.Mins(), b.Mins()) && bullet::SameBits(a.Maxs(), b.Maxs());
}

}  // namespace

BodyPairBroadphase::BodyPairBroadphase(btOverlappingPairCache* pairs) : btDbvtBroadphase(pairs) {
    // A step looks at every pair for one to drop, whatever number of new pairs the walks
    // of this step met: there are few pairs, and which ones stand then depends on their
    // bounds alone, not on how many leaves a walk touched.
    m_cupdates = 100;
}

bool BodyPairBroadphase::BelongsToBody(const btBroadphaseProxy* proxy) {
    return PairFilter::OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)) != nullptr;
}

btBroadphaseProxy* BodyPairBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                   btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                             collisionFilterMask, dispatcher);
    if (BelongsToBody(proxy)) bodyProxies_.push_back(static_cast<btDbvtProxy*>(proxy));
    return proxy;
}

void BodyPairBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    bodyProxies_.erase(std::remove(bodyProxies_.begin(), bodyProxies_.end(), proxy), bodyProxies_.end());
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void BodyPairBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                 btDispatcher* dispatcher) {
    if (m_deferedcollide || BelongsToBody(absproxy))
        return btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    const btDbvtNode* leaf = proxy->leaf;
    const int stage = proxy->stage;
    const btDbvtVolume before = leaf->volume;
    // Bullet updates the tree and the stages; the walk for pairs it leaves to us.
    m_deferedcollide = true;
    btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
    m_deferedcollide = false;
    // Bullet walks for pairs when the leaf was put in the tree again or grew: not when
    // the new bounds still fit the old leaf.
    const bool placedAgain = stage == STAGECOUNT || proxy->leaf != leaf || !SameVolume(before, proxy->leaf->volume);
    if (placedAgain) PairWithBodies(proxy);
}

void BodyPairBroadphase::PairWithBodies(btDbvtProxy* proxy) {
    for (btDbvtProxy* other : bodyProxies_) {
        if (!Intersect(proxy->leaf->volume, other->leaf->volume)) continue;
        btDbvtProxy *a = proxy, *b = other;
        if (a->m_uniqueId > b->m_uniqueId) std::swap(a, b);
        m_paircache->addOverlappingPair(a, b);
        ++m_newpairs;
    }
}

}  // namespace tb

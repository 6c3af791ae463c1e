/*
 * Walks the overlapping pairs in order of their proxies' ids when deterministic order is asked
 * for, and otherwise leaves the walk to Bullet. The order is built in a separate list of ids and
 * indices, which then leads back to the pairs.
 */
#include "platform/physics/DeterministicPairCache.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>

#include <algorithm>

namespace tb {

DeterministicPairCache::DeterministicPairCache() { order_.reserve(1024); }

void DeterministicPairCache::processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                                        const btDispatcherInfo& info) {
    if (!info.m_deterministicOverlappingPairs)
        return btHashedOverlappingPairCache::processAllOverlappingPairs(callback, dispatcher);
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    order_.clear();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& p = pairs[i];
        // Sorting these entries leaves the cache's own array alone, whose positions its hash table
        // refers to. A missing proxy counts as -1 and sorts first.
        order_.push_back({p.m_pProxy0 ? p.m_pProxy0->m_uniqueId : -1, p.m_pProxy1 ? p.m_pProxy1->m_uniqueId : -1, i});
    }
    // Pairs (2,9), (1,7), (2,4) are visited as (1,7), (2,4), (2,9).
    std::sort(order_.begin(), order_.end(),
              [](const Entry& a, const Entry& b) { return a.uid0 != b.uid0 ? a.uid0 < b.uid0 : a.uid1 < b.uid1; });
    for (const Entry& e : order_) {
        // A removal moves the last pair into its place; what was listed past the end is gone.
        if (e.index >= pairs.size()) continue;
        btBroadphasePair& pair = pairs[e.index];
        if (callback->processOverlap(pair)) removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
    }
}

}  // namespace tb

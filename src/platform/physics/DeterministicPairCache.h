#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <vector>

namespace tb {

// Bullet's pair cache, walked in a stable order (by the proxies' ids) when the world
// asks for deterministic pairs, as Bullet's own does, but through a buffer kept from
// step to step: Bullet's sorts into a fresh array every step.
class DeterministicPairCache : public btHashedOverlappingPairCache {
public:
    DeterministicPairCache();
    void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                    const btDispatcherInfo& info) override;

private:
    struct Entry {
        int uid0, uid1, index;
    };
    std::vector<Entry> order_;
};

}  // namespace tb

#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "platform/physics/BodyPairBroadphase.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace tb {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

// One broadphase with its own pair cache, fed the same proxies as the other.
struct Side {
    explicit Side(bool ours) {
        if (ours)
            broadphase = std::make_unique<BodyPairBroadphase>(&cache);
        else
            broadphase = std::make_unique<btDbvtBroadphase>(&cache);
        // Both drop every pair whose bounds parted at each step; Bullet's own
        // default looks at a tenth of them, so which stale pairs stand would differ.
        static_cast<btDbvtBroadphase*>(broadphase.get())->m_cupdates = 100;
        cache.setOverlapFilterCallback(&filter);
    }
    Pairs pairs() {
        Pairs out;
        btBroadphasePairArray& array = cache.getOverlappingPairArray();
        for (int i = 0; i < array.size(); ++i) {
            const int a = array[i].m_pProxy0->m_uniqueId, b = array[i].m_pProxy1->m_uniqueId;
            out.emplace_back(std::min(a, b), std::max(a, b));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    PairFilter filter;
    btHashedOverlappingPairCache cache;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::vector<btBroadphaseProxy*> proxies;
};

// What a world puts in the broadphase: static colliders (no body), bodies, and
// colliders that stand alone but move with a body (a trigger under a body).
class BodyPairBroadphaseTest : public test::EngineFixture {
protected:
    enum Kind { Static, Body, WithBody };

    // Bullet's broadphase frees its trees, not the proxies in them.
    void TearDown() override {
        while (!kinds.empty()) Remove(kinds.size() - 1);
        EngineFixture::TearDown();
    }

    void Add(Kind kind, btVector3 centre, btVector3 half) {
        auto object = std::make_unique<btCollisionObject>();
        GameObject* go = GameObject::Create("Thing");
        if (kind == Body) {
            object->setUserIndex(bullet::kBody);
            object->setUserPointer(go->AddComponent<Rigidbody>());
        } else {
            Collider* c = go->AddComponent<BoxCollider>();
            if (kind == WithBody) c->binding().owner = owner();
            object->setUserIndex(bullet::kStandaloneCollider);
            object->setUserPointer(c);
        }
        for (Side* side : {&bullet, &ours}) {
            side->proxies.push_back(side->broadphase->createProxy(centre - half, centre + half, BOX_SHAPE_PROXYTYPE,
                                                                  object.get(), 1, -1, &dispatcher));
        }
        kinds.push_back(kind);
        centres.push_back(centre);
        halves.push_back(half);
        objects.push_back(std::move(object));
    }

    Rigidbody* owner() {
        if (!ownerObject) ownerObject = GameObject::Create("Owner")->AddComponent<Rigidbody>();
        return ownerObject;
    }

    void Move(size_t i, btVector3 centre) {
        centres[i] = centre;
        for (Side* side : {&bullet, &ours})
            side->broadphase->setAabb(side->proxies[i], centre - halves[i], centre + halves[i], &dispatcher);
    }

    void Remove(size_t i) {
        for (Side* side : {&bullet, &ours}) {
            side->broadphase->destroyProxy(side->proxies[i], &dispatcher);
            side->proxies.erase(side->proxies.begin() + static_cast<long>(i));
        }
        kinds.erase(kinds.begin() + static_cast<long>(i));
        centres.erase(centres.begin() + static_cast<long>(i));
        halves.erase(halves.begin() + static_cast<long>(i));
    }

    // What a world's step does with its broadphase: new pairs, stale ones dropped.
    void StepBoth() {
        for (Side* side : {&bullet, &ours}) side->broadphase->calculateOverlappingPairs(&dispatcher);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    Side bullet{false}, ours{true};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<Kind> kinds;
    std::vector<btVector3> centres, halves;
    Rigidbody* ownerObject = nullptr;
};

// A level's worth of static colliders, a few of them moved by code in every way a
// script moves them (creeping within their bounds, sliding out of them, jumping,
// standing still long enough to settle, coming back), among resting and moving bodies
// and the triggers under them; bodies come and go. After every move and every step
// both broadphases hold the same pairs.
TEST_F(BodyPairBroadphaseTest, HoldsTheSamePairsAsBulletsOwnWhateverMovesAStaticCollider) {
    std::mt19937 random(20270104);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto point = [&] { return btVector3(uniform(-6, 6), uniform(0, 40), uniform(-6, 6)); };
    for (int i = 0; i < 150; ++i) Add(Static, point(), {uniform(0.2f, 2), uniform(0.2f, 2), uniform(0.2f, 2)});
    for (int i = 0; i < 4; ++i) Add(Body, point(), {0.5f, 0.5f, 0.5f});
    for (int i = 0; i < 3; ++i) Add(WithBody, point(), {1, 1, 1});
    StepBoth();
    ASSERT_EQ(bullet.pairs(), ours.pairs());
    int compared = 0;
    for (int step = 0; step < 600; ++step) {
        for (int m = 0; m < 12; ++m) {
            const size_t i = static_cast<size_t>(random() % kinds.size());
            const float how = uniform(0, 1);
            if (step % 100 > 80 && kinds[i] == Static) continue;  // still: the movers settle
            btVector3 to = centres[i];
            if (how < 0.4f)
                to += btVector3(uniform(-0.03f, 0.03f), uniform(-0.03f, 0.03f), 0);
            else if (how < 0.8f)
                to += btVector3(uniform(-0.6f, 0.6f), uniform(-0.6f, 0.6f), uniform(-0.6f, 0.6f));
            else
                to = point();
            Move(i, to);
            ASSERT_EQ(bullet.pairs(), ours.pairs()) << "after a move in step " << step;
        }
        if (step % 150 == 75) Remove(150 + static_cast<size_t>(step / 150) % 4);
        if (step % 150 == 140) Add(Body, point(), {0.5f, 0.5f, 0.5f});
        StepBoth();
        ASSERT_EQ(bullet.pairs(), ours.pairs()) << "after step " << step;
        compared += !ours.pairs().empty();
    }
    // The comparison meant something: pairs were there to compare most of the time.
    EXPECT_GT(compared, 300);
}

}  // namespace
}  // namespace tb

/*
 * Answers ray casts, sphere casts and sphere overlaps against the physics world, and reads or
 * changes its settings. A cast normalises its direction, caps its length and brings the world up
 * to date, then looks for a kept answer under its end points, radius, layer mask and trigger
 * choice. Without one it goes to Bullet through a callback that retains the nearest accepted
 * collider, and the result is kept for the next identical cast. Overlaps ask Bullet each time. The
 * update has to come before the lookup, since it drops kept answers that colliders have since
 * moved across.
 */
#include "platform/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeRay.h"

namespace tb {
namespace {

using bullet::FromBt;
using bullet::ToBt;

// How many Physics::OneOffCasts are held: while any is, casts bypass the world's cache.
int g_oneOffCasts = 0;

// The kept answer of this cast, or null when there is none or casts are one-off.
const QueryCache::Answer* KeptAnswer(PhysicsWorld& world, const QueryCache::Key& key) {
    return g_oneOffCasts == 0 ? world.casts().Find(key) : nullptr;
}

// Casts that met nothing are kept as well, with a null collider, so a repeated miss is also
// answered without Bullet.
void KeepAnswer(PhysicsWorld& world, const QueryCache::Key& key, const QueryCache::Answer& answer) {
    if (g_oneOffCasts == 0) world.casts().Keep(key, answer);
}

// The running world, brought up to date for a query; null when there is no physics.
PhysicsWorld* QueryWorld() {
    // Find, not Require: a query never adds the physics module.
    PhysicsModule* m = PhysicsModule::Find();
    if (!m) return nullptr;
    m->world().Sync();
    return &m->world();
}

// Settles UseGlobal into a plain bool before the cache key is made, so a change of the global
// setting cannot bring back an answer found under the other choice.
bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers()
                                                   : q == QueryTriggerInteraction::Collide;
}

// Which colliders a query may report.
struct QueryFilter {
    // Bit n lets layer n through.
    uint32_t mask;
    bool triggers;

    bool Accepts(const Collider* c) const {
        // With DefaultRaycastLayers bit 2 is clear, so a collider on layer 2 gives (mask >> 2) & 1
        // = 0 and is refused. The & 31 keeps the shift below the mask's 32 bits.
        return c && ((mask >> (c->gameObject()->layer() & 31)) & 1u) && (triggers || !c->isTrigger());
    }
    // A standalone collider is judged from its broadphase entry; a body's colliders
    // only at the hit, where Bullet says which child it was.
    bool MayAccept(const btBroadphaseProxy* proxy) const {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == bullet::kStandaloneCollider)
            return Accepts(static_cast<const Collider*>(o->getUserPointer()));
        // Let through whole, because its children may differ in layer; Accepts judges the child
        // that was hit. Objects marked neither way are skipped.
        return o->getUserIndex() == bullet::kBody;
    }
};

// Bullet names a compound's child in the triangle index of the shape info.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Retains the nearest accepted hit of a ray. Hits arrive in no order of distance;
// m_closestHitFraction starts at 1, the far end, and shrinks with each nearer hit.
class NearestRay : public btCollisionWorld::RayResultCallback {
public:
    NearestRay(QueryFilter filter, Vector3 origin) : filter_(filter), origin_(origin) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.MayAccept(proxy); }
    // A refused hit returns the fraction unchanged, so the search goes on as far as before and a
    // collider behind the refused one can still be found.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = PairFilter::ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        // An equal fraction does not replace the earlier hit, so of two colliders met at the same
        // distance the first one tested stays.
        if (!filter_.Accepts(c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // The closest point of a solid to a point inside it is that point itself. Meshes are left
        // out of this test: they are surfaces, and a ray may start on one.
        if (c->isConvex() && c->ClosestPoint(origin_) == origin_) return m_closestHitFraction;  // starts inside
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    // Still null after the walk when nothing was met.
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

private:
    QueryFilter filter_;
    Vector3 origin_;
};

// A ray through Bullet's broadphase, which chooses the candidates: the objects whose
// bounds the ray crosses, in its order. A standalone box or sphere is answered exactly
// (ShapeRay); anything else (a body, a capsule, a mesh) Bullet's own ray test answers.
class RayWalk : public btBroadphaseRayCallback {
public:
    RayWalk(const btVector3& from, const btVector3& to, NearestRay& result) : from_(from), to_(to), result_(result) {
        // As Bullet's own ray walk sets them: its tree tests bounds with these.
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge inverse instead of a division by zero. From (0,0,0) to
            // (0,0,-10) the inverses are (large, large, -1), the signs (0, 0, 1) and m_lambda_max
            // 10.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = dir.dot(to - from);
        fromPose_.setIdentity();
        fromPose_.setOrigin(from);
        toPose_.setIdentity();
        toPose_.setOrigin(to);
    }

    void Run(btBroadphaseInterface& broadphase) { broadphase.rayTest(from_, to_, *this); }

    // Tests one candidate and hands any hit to result_, whose shrinking fraction carries over from
    // one candidate to the next.
    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing is nearer than the start.
        if (result_.m_closestHitFraction == 0.0f) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        ShapeRay::Hit hit;
        // A body goes to Bullet even when its only shape is a box or sphere, since the exact tests
        // are for standalone colliders.
        bool exact = object->getUserIndex() == bullet::kStandaloneCollider;
        bool met = false;
        if (exact && shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const auto* box = static_cast<const btBoxShape*>(shape);
            // Bullet stores a box's half extents less its collision margin; with the margin they
            // give the full size.
            met = ShapeRay::Box(object->getWorldTransform(), box->getHalfExtentsWithMargin(), from_, to_, hit);
        } else if (exact && shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            const auto* sphere = static_cast<const btSphereShape*>(shape);
            met = ShapeRay::Sphere(object->getWorldTransform().getOrigin(), sphere->getRadius(), from_, to_, hit);
        } else {
            exact = false;
        }
        if (!exact) {
            // Calls result_.addSingleResult itself for what it hits, with the child index a
            // compound needs.
            btCollisionWorld::rayTestSingle(fromPose_, toPose_, object, shape, object->getWorldTransform(), result_);
        } else if (met && hit.fraction < result_.m_closestHitFraction) {
            // No shape info, so ChildIndex gives -1, which ColliderOf ignores for a single-shape
            // object. The normal is already in world space, hence the true below.
            btCollisionWorld::LocalRayResult r(object, nullptr, hit.normal, hit.fraction);
            result_.addSingleResult(r, true);
        }
        return true;
    }

private:
    btVector3 from_, to_;
    btTransform fromPose_, toPose_;
    NearestRay& result_;
};

// The sweep's counterpart of NearestRay. It also keeps the contact point, which cannot be worked
// out from the fraction alone as it can for a ray.
class NearestSweep : public btCollisionWorld::ConvexResultCallback {
public:
    NearestSweep(QueryFilter filter, Vector3 origin, Vector3 direction, float radius)
        : filter_(filter), origin_(origin), direction_(direction), radius_(radius) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.MayAccept(proxy); }
    // With radius 0.5, a collider 0.3 from the start is skipped (0.09 < 0.25), while one exactly
    // 0.5 away only touches and may be reported. For meshes, a sweep down onto a floor facing up
    // gives a dot product of -1 and counts; one from below gives 1 and is skipped, as is a
    // triangle met edge-on at 0. The cast there relies on MeshCollider being the only collider
    // that is not convex.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = PairFilter::ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!filter_.Accepts(c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // Overlapping the sphere where it starts: not reported.
        if ((c->ClosestPoint(origin_) - origin_).sqrMagnitude() < radius_ * radius_) return m_closestHitFraction;
        // A triangle met from behind (Bullet's sweep does not tell the sides apart).
        if (!c->isConvex() && r.m_localShapeInfo &&
            Vector3::Dot(static_cast<MeshCollider*>(c)->FaceNormal(r.m_localShapeInfo->m_triangleIndex), direction_) >=
                0.0f)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        point = r.m_hitPointLocal;  // world space, despite the name
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    Collider* collider = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};

private:
    QueryFilter filter_;
    Vector3 origin_;
    Vector3 direction_;
    float radius_;
};

// Gathers the colliders a probe object touches. Bullet calls it once per contact point, so one
// collider can arrive several times.
class Overlaps : public btCollisionWorld::ContactResultCallback {
public:
    Overlaps(QueryFilter filter, const btCollisionObject* probe, std::vector<Collider*>& out)
        : filter_(filter), probe_(probe), out_(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.MayAccept(proxy); }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap between the surfaces; 0 is touching and counts.
        if (p.getDistance() > 0.0f) return 0;
        // The probe may come on either side of the pair, so the collider and its child index are
        // both taken from the other side.
        const bool probeFirst = w0->getCollisionObject() == probe_;
        Collider* c = PairFilter::ColliderOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                             probeFirst ? index1 : index0);
        // Drops only repeats that follow each other; CollectOverlaps removes the rest after
        // sorting.
        if (filter_.Accepts(c) && (out_.empty() || out_.back() != c)) out_.push_back(c);
        return 0;
    }

private:
    QueryFilter filter_;
    const btCollisionObject* probe_;
    std::vector<Collider*>& out_;
};

void FillHit(RaycastHit& hit, Collider* c, Vector3 point, const btVector3& normal, float distance) {
    hit.collider = c;
    hit.point = point;
    hit.normal = FromBt(normal).normalized();
    hit.distance = distance;
    // The owner is also set for triggers and meshes that stand alone in Bullet below a rigid body,
    // so hits on them name that body, and hit.transform is then the body's rather than the
    // collider's.
    hit.rigidbody = c->binding().owner;
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
}

// Overlaps into `out`, sorted by instance id without repeats.
void CollectOverlaps(PhysicsWorld& world, Vector3 position, float radius, QueryFilter filter,
                     std::vector<Collider*>& out) {
    // The caller's vector may still hold the results of an earlier query.
    out.clear();
    btSphereShape sphere(radius);
    // Never added to the world: it exists only for this one test.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBt(position, Quaternion::identity()));
    Overlaps callback(filter, &probe, out);
    world.Query([&] { world.bullet().contactTest(&probe, callback); });
    // Bullet's order says nothing to the caller; sorting by id fixes it and brings repeats
    // together, which std::unique needs to remove them all.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace

Vector3 Physics::gravity() {
    PhysicsModule* m = PhysicsModule::Find();
    return m ? m->settings().gravity : PhysicsSettings().gravity;
}

// Require adds the module if the engine has none yet, so a value set early is not lost. Without a
// running engine the call does nothing.
void Physics::setGravity(Vector3 g) {
    if (PhysicsModule* m = PhysicsModule::Require()) m->settings().gravity = g;
}

bool Physics::queriesHitTriggers() {
    PhysicsModule* m = PhysicsModule::Find();
    // The same default as PhysicsSettings has.
    return m ? m->settings().queriesHitTriggers : true;
}

void Physics::setQueriesHitTriggers(bool hit) {
    if (PhysicsModule* m = PhysicsModule::Require()) m->settings().queriesHitTriggers = hit;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    const Vector3 dir = direction.normalized();
    const float length = std::min(maxDistance, kMaxCastDistance);
    // Written as !(length > 0) so that a NaN distance is turned away along with zero and negative
    // ones.
    if (dir == Vector3::zero() || !(length > 0.0f)) return false;
    PhysicsWorld* world = QueryWorld();
    if (!world) return false;
    // Radius 0 marks a ray; SphereCast demands a radius above 0, so the two can never share a key.
    const QueryCache::Key key{ToBt(origin), ToBt(origin + dir * length), 0.0f, layerMask, HitsTriggers(triggers)};
    const QueryCache::Answer* answer = KeptAnswer(*world, key);
    // Declared outside the branch because answer may point to it until the hit is filled in.
    QueryCache::Answer fresh;
    if (!answer) {
        NearestRay callback({layerMask, key.triggers}, origin);
        RayWalk walk(key.from, key.to, callback);
        world->Query([&] { walk.Run(*world->bullet().getBroadphase()); });
        // The point stays zero here: it is worked out below from the fraction.
        fresh = {callback.collider, callback.m_closestHitFraction, btVector3(0, 0, 0), callback.normal};
        KeepAnswer(*world, key, fresh);
        answer = &fresh;
    }
    if (!answer->collider) return false;
    // The fraction is of the capped length: 0.25 of a 20 unit cast is 5, and 0.0001 of an infinite
    // one, capped at 100000, is 10.
    const float distance = answer->fraction * length;
    FillHit(hitInfo, answer->collider, origin + dir * distance, answer->normal, distance);
    return true;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                         uint32_t layerMask, QueryTriggerInteraction triggers) {
    const Vector3 dir = direction.normalized();
    const float length = std::min(maxDistance, kMaxCastDistance);
    if (dir == Vector3::zero() || !(length > 0.0f) || !(radius > 0.0f)) return false;
    PhysicsWorld* world = QueryWorld();
    if (!world) return false;
    const QueryCache::Key key{ToBt(origin), ToBt(origin + dir * length), radius, layerMask, HitsTriggers(triggers)};
    const QueryCache::Answer* answer = KeptAnswer(*world, key);
    QueryCache::Answer fresh;
    if (!answer) {
        btSphereShape sphere(radius);
        NearestSweep callback({layerMask, key.triggers}, origin, dir, radius);
        world->Query([&] {
            world->bullet().convexSweepTest(&sphere, ToBt(origin, Quaternion::identity()),
                                            ToBt(origin + dir * length, Quaternion::identity()), callback);
        });
        fresh = {callback.collider, callback.m_closestHitFraction, callback.point, callback.normal};
        KeepAnswer(*world, key, fresh);
        answer = &fresh;
    }
    if (!answer->collider) return false;
    // The fraction measures the centre's path, the point lies on the surface met. A sphere of
    // radius 0.5 dropped from 10 above a floor travels about 9.5, while the point is on the floor.
    FillHit(hitInfo, answer->collider, FromBt(answer->point), answer->normal, answer->fraction * length);
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // No physics or a negative radius leaves the list empty.
    if (PhysicsWorld* world = QueryWorld(); world && radius >= 0.0f)
        CollectOverlaps(*world, position, radius, {layerMask, HitsTriggers(triggers)}, out);
    return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results, uint32_t layerMask,
                                   QueryTriggerInteraction triggers) {
    // Main thread only: one buffer, grown once.
    static std::vector<Collider*> found;
    PhysicsWorld* world = QueryWorld();
    if (!world || radius < 0.0f) return 0;
    CollectOverlaps(*world, position, radius, {layerMask, HitsTriggers(triggers)}, found);
    // When the buffer is too small the lowest ids win: of 5 found with room for 3, the first 3 are
    // written and 3 is returned. Slots past the count are left as they were.
    const size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsModule* m = PhysicsModule::Require();
    if (!m) return;
    m->settings().SetCollides(layer1, layer2, !ignore);
    // Bullet takes an object's group and mask when it is added, so everything is taken out and
    // marked pending; the next query or step puts it back under the new matrix. Casts and overlaps
    // select by their own layer mask, not by this matrix.
    m->world().RefilterAll();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsModule* m = PhysicsModule::Find();
    // Without physics no pair counts as ignored, like the settings' default.
    return m ? !m->settings().Collides(layer1, layer2) : false;
}

// Called for its side effect alone; does nothing when there is no physics.
void Physics::SyncTransforms() { QueryWorld(); }

// A count rather than a flag, so holders may nest: with two held, releasing one leaves 1 and casts
// still bypass the cache.
Physics::OneOffCasts::OneOffCasts() { ++g_oneOffCasts; }

Physics::OneOffCasts::~OneOffCasts() { --g_oneOffCasts; }

}  // namespace tb

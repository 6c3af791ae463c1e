#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics/BodyPairBroadphase.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/DeterministicPairCache.h"
#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"

namespace tb {
namespace {

using bullet::FromBt;
using bullet::SameBits;
using bullet::ToBt;

// Bullet multiplies the frictions of the two sides of a contact; the component engine
// averages them, and every collider has 0.6 by default. sqrt(0.6) on each side gives 0.6.
constexpr float kFriction = 0.7745967f;
constexpr float kMinimumMass = 1e-7f;
constexpr int kPooledContacts = 128;  // pooled manifolds and pair algorithms of a world

// Keeps a body's colliders in id order whatever order they were enabled in. A collider's place in
// this list is also its child index in the compound, so both the order of children and the lookup
// of hits depend on it.
void InsertById(std::vector<Collider*>& list, Collider* c) {
    auto at = std::lower_bound(list.begin(), list.end(), c, [](const Collider* x, const Collider* y) {
        return x->GetInstanceID() < y->GetInstanceID();
    });
    list.insert(at, c);
}

void EraseValue(std::vector<Collider*>& list, Collider* c) {
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

using TransformEntry = std::pair<const Transform*, Collider*>;


bool SamePose(const btTransform& a, const btTransform& b) {
    const btMatrix3x3 &x = a.getBasis(), &y = b.getBasis();
    return SameBits(a.getOrigin(), b.getOrigin()) && SameBits(x[0], y[0]) && SameBits(x[1], y[1]) &&
           SameBits(x[2], y[2]);
}

// Gives Bullet's per-axis factors, 0 for a frozen axis and 1 for a free one: with only y frozen
// the result is (1, 0, 1).
btVector3 AxisFactors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return {HasFlag(c, x) ? 0.0f : 1.0f, HasFlag(c, y) ? 0.0f : 1.0f, HasFlag(c, z) ? 0.0f : 1.0f};
}

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : settings_(settings) {
    CreateBulletWorld();
    standalone_.reserve(512);
    bodies_.reserve(64);
    pendingColliders_.reserve(512);
    pendingBodies_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Comes first because it takes objects out of a Bullet world that must still exist.
    ReleaseAll();
    DestroyBulletWorld();
}

void PhysicsWorld::CreateBulletWorld() {
    // Bullet's pools hold 4096 contact manifolds and pair algorithms by default, 4 MB
    // touched page by page at every scene (3 ms of a start); a level has at most a few
    // touching pairs. Past the pools Bullet allocates from the heap, with the same results.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kPooledContacts;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kPooledContacts;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    pairCache_ = std::make_unique<DeterministicPairCache>();
    broadphase_ = std::make_unique<BodyPairBroadphase>(pairCache_.get());
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get());
    // Gravity is added per body before the step (useGravity), with drag after it.
    world_->setGravity(btVector3(0, 0, 0));
    // Static colliders sleep; Sync refreshes their bounds when they move.
    world_->setForceUpdateAllAabbs(false);
    // Pairs in a stable order, so that identical inputs give identical runs.
    world_->getDispatchInfo().m_deterministicOverlappingPairs = true;
}

void PhysicsWorld::DestroyBulletWorld() {
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    pairCache_.reset();
    dispatcher_.reset();
    configuration_.reset();
}

// Rebuilding gives the next scene an empty tree of bounds and an empty pair cache. Everything
// registered is let go, so colliders and bodies have to be added again.
void PhysicsWorld::Clear() {
    ReleaseAll();
    DestroyBulletWorld();
    CreateBulletWorld();
}

void PhysicsWorld::ReleaseAll() {
    for (const Standalone& entry : standalone_) {
        Collider* c = entry.collider;
        moved_.Unwatch(c->transform());
        world_->removeCollisionObject(c->binding().object.get());
        c->binding().inWorld = false;
        c->binding().index = -1;
        c->binding().world = nullptr;
        c->binding().owner = nullptr;
    }
    for (Collider* c : pendingColliders_) {
        c->binding().pending = false;
        c->binding().world = nullptr;
        c->binding().owner = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        TakeOutOfWorld(b);
        Rigidbody::Binding& k = b->binding();
        for (Collider* c : k.colliders) {
            c->binding().body = nullptr;
            c->binding().owner = nullptr;
            c->binding().world = nullptr;
        }
        k.colliders.clear();
        k.pending = false;
        k.index = -1;
        k.world = nullptr;
    }
    standalone_.clear();
    byTransform_.clear();
    bodies_.clear();
    casts_.Clear();
    pendingColliders_.clear();
    pendingBodies_.clear();
    contacts_.Clear();
}

Rigidbody* PhysicsWorld::FindRegisteredBody(const GameObject* go) {
    // Walks from the object itself up to the root, so the nearest body wins. Bodies that are not
    // registered are passed over, and the search goes on above them.
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (const auto& component : t->gameObject()->components())
            if (auto* r = dynamic_cast<Rigidbody*>(component.get()); r && r->binding().world) return r;
    }
    return nullptr;
}

// Layer 5 gives 1 << 5 = 32. Layer 31 sets the int's sign bit, which does no harm because the pair
// filter only tests bits.
int PhysicsWorld::GroupOf(int layer) const { return static_cast<int>(1u << (layer & 31)); }
int PhysicsWorld::MaskOf(int layer) const { return static_cast<int>(settings_.CollisionMask(layer & 31)); }

void PhysicsWorld::SetTimingBullet(bool on) {
    timingBullet_ = on;
    if (!on) return;
    // The median of many empty intervals: the shortest would take off too little.
    std::vector<std::chrono::nanoseconds> empty(1001);
    for (auto& d : empty) {
        const auto start = std::chrono::steady_clock::now();
        d = std::chrono::steady_clock::now() - start;
    }
    std::nth_element(empty.begin(), empty.begin() + 500, empty.end());
    clockReading_ = empty[500];
}

// Registration ----------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
    assert(!stepping_ && "colliders are never added while Bullet steps");
    Collider::Binding& k = c->binding();
    // A second call for a registered collider does nothing.
    if (k.world) return;
    k.world = this;
    MarkPending(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    assert(!stepping_ && "colliders are never removed while Bullet steps");
    Collider::Binding& k = c->binding();
    if (k.world != this) return;
    // Comes first, while the binding still tells whether the collider has its own object or
    // belongs to a body.
    Unplace(c);
    if (k.pending) {
        EraseValue(pendingColliders_, c);
        k.pending = false;
    }
    contacts_.Forget(c);
    k.world = nullptr;
    k.owner = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider* c) {
    // The Bullet object or the body's compound still points to the old shape, so the collider is
    // taken out before the shape is destroyed. EnsureShape makes a new one at the next placement.
    Unplace(c);
    c->binding().shape.reset();
    MarkPending(c);
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    assert(!stepping_ && "bodies are never added while Bullet steps");
    Rigidbody::Binding& k = b->binding();
    if (k.world) return;
    k.world = this;
    // The index is the body's position in bodies_, which RemoveBody uses to take it out without a
    // search.
    k.index = static_cast<int>(bodies_.size());
    bodies_.push_back(b);
    MarkPending(b);
    // Colliders below that stood alone (or belonged to an outer body) now move with this one.
    std::vector<Collider*> below;
    b->gameObject()->GetComponentsInChildren(below);
    for (Collider* c : below) {
        if (c->binding().world != this) continue;
        // Colliders of a body nested further down are queued as well; PlaceCollider finds their
        // nearest body again, so they return to it.
        Unplace(c);
        MarkPending(c);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    assert(!stepping_ && "bodies are never removed while Bullet steps");
    Rigidbody::Binding& k = b->binding();
    if (k.world != this) return;
    // From here on the body's colliders have to be detached in three groups: those in its shape,
    // those with their own object (triggers and meshes), and those still waiting.
    TakeOutOfWorld(b);
    // Its colliders are placed again: alone, or with a body further up.
    for (Collider* c : k.colliders) {
        c->binding().body = nullptr;
        c->binding().owner = nullptr;
        MarkPending(c);
    }
    k.colliders.clear();
    // Backwards, because RemoveStandalone fills the freed slot with the last entry, which this
    // loop has already looked at.
    for (size_t i = standalone_.size(); i-- > 0;) {
        Collider* c = standalone_[i].collider;
        if (c->binding().owner != b) continue;
        RemoveStandalone(c);
        c->binding().owner = nullptr;
        MarkPending(c);
    }
    // Otherwise a waiting collider would keep pointing to the removed body until it is placed.
    for (Collider* c : pendingColliders_)
        if (c->binding().owner == b) c->binding().owner = nullptr;
    if (k.pending) {
        pendingBodies_.erase(std::remove(pendingBodies_.begin(), pendingBodies_.end(), b), pendingBodies_.end());
        k.pending = false;
    }
    // The last body moves into the gap: removing A from [A, B, C] gives [C, B] with C's index 0.
    // If b is itself the last, it is written over itself, so its index may be set to -1 only
    // afterwards.
    Rigidbody* last = bodies_.back();
    bodies_[static_cast<size_t>(k.index)] = last;
    last->binding().index = k.index;
    bodies_.pop_back();
    k.index = -1;
    k.world = nullptr;
}

// Queues everything for adding again with fresh group and mask bits. Colliders inside a body's
// shape need no entry of their own, since they are filtered with their body.
void PhysicsWorld::RefilterAll() {
    for (size_t i = standalone_.size(); i-- > 0;) {
        Collider* c = standalone_[i].collider;
        RemoveStandalone(c);
        MarkPending(c);
    }
    for (Rigidbody* b : bodies_) {
        TakeOutOfWorld(b);
        MarkPending(b);
    }
}

// Placement --------------------------------------------------------------------------

void PhysicsWorld::MarkPending(Collider* c) {
    // The flag keeps a collider in the list at most once, however many changes happen before the
    // next Sync.
    if (c->binding().pending) return;
    c->binding().pending = true;
    pendingColliders_.push_back(c);
}

void PhysicsWorld::MarkPending(Rigidbody* b) {
    if (b->binding().pending) return;
    b->binding().pending = true;
    pendingBodies_.push_back(b);
}

void PhysicsWorld::Unplace(Collider* c) {
    Collider::Binding& k = c->binding();
    // A placed collider is in one of two places, its own object or a body's shape; after this call
    // it is in neither.
    if (k.inWorld) RemoveStandalone(c);
    if (Rigidbody* b = k.body) {
        // The body's shape still names this collider's: out of the world until rebuilt.
        EraseValue(b->binding().colliders, c);
        k.body = nullptr;
        TakeOutOfWorld(b);
        MarkPending(b);
    }
}

void PhysicsWorld::TakeOutOfWorld(Rigidbody* b) {
    Rigidbody::Binding& k = b->binding();
    if (!k.inWorld) return;
    // A kept answer may name one of this body's colliders anywhere, so all of them go, not just
    // those near its bounds.
    casts_.Clear();
    world_->removeRigidBody(k.body.get());
    // The btRigidBody is kept and used again when the body is rebuilt. A repeated call stops at
    // the inWorld test.
    k.inWorld = false;
}

void PhysicsWorld::PlacePending() {
    if (pendingColliders_.empty() && pendingBodies_.empty()) return;
    // One clearing covers all the additions below; a new object could be nearer than any kept hit,
    // and could also turn a kept miss into a hit.
    casts_.Clear();
    // Placing a collider may make a body pending, never another collider.
    for (size_t i = 0; i < pendingColliders_.size(); ++i) PlaceCollider(pendingColliders_[i]);
    pendingColliders_.clear();
    // Runs after all colliders, so a body that gains several of them is rebuilt once with its full
    // list.
    for (size_t i = 0; i < pendingBodies_.size(); ++i) RebuildBody(pendingBodies_[i]);
    pendingBodies_.clear();
}

void PhysicsWorld::PlaceCollider(Collider* c) {
    Collider::Binding& k = c->binding();
    k.pending = false;
    Rigidbody* owner = FindRegisteredBody(c->gameObject());
    // Recorded for triggers and meshes too, although they get their own object: the pair filter
    // needs it to keep them from meeting their own body.
    k.owner = owner;
    // The "no contact response" flag holds for a whole Bullet object, so a trigger cannot share
    // the body's; and only convex shapes go into a moving body.
    if (owner && !c->isTrigger() && c->isConvex()) {
        InsertById(owner->binding().colliders, c);
        k.body = owner;
        // The shape in Bullet no longer matches the list, so the body stays out until RebuildBody.
        TakeOutOfWorld(owner);
        MarkPending(owner);
        return;
    }
    AddStandalone(c);
}

void PhysicsWorld::EnsureShape(Collider* c) {
    Collider::Binding& k = c->binding();
    const Vector3 scale = c->transform()->lossyScale();
    if (!k.shape) {
        k.shape = c->CreateShape(scale);
        k.scale = scale;
    } else if (!(k.scale == scale)) {
        // Fits the existing shape in place, so pointers to it in a Bullet object or a compound
        // stay valid.
        c->FitShape(*k.shape, scale);
        k.scale = scale;
    }
}

void PhysicsWorld::AddStandalone(Collider* c) {
    Collider::Binding& k = c->binding();
    EnsureShape(c);
    if (!k.object) {
        k.object = std::make_unique<btCollisionObject>();
        k.object->setUserPointer(c);
        k.object->setUserIndex(bullet::kStandaloneCollider);
        k.object->setFriction(kFriction);
        k.object->setRestitution(0.0f);
    }
    btCollisionObject& o = *k.object;
    o.setCollisionShape(k.shape.get());
    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                        (c->isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // A static collider sleeps, so Bullet leaves its bounds alone. One that moves with a
    // body stays awake: two sleeping objects are never tested against each other.
    o.forceActivationState(k.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const btTransform pose = ColliderPose(c);
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    const int layer = c->gameObject()->layer();
    world_->addCollisionObject(&o, GroupOf(layer), MaskOf(layer));
    k.inWorld = true;
    k.index = static_cast<int>(standalone_.size());
    const Quaternion rotation = c->transform()->rotation();
    const Vector3 offset = rotation * Vector3::Scale(c->center(), k.scale);
    standalone_.push_back({c, c->transform(), c->gameObject(), c->transform()->changeStamp(), layer, rotation, offset});
    const TransformEntry entry{c->transform(), c};
    byTransform_.insert(std::lower_bound(byTransform_.begin(), byTransform_.end(), entry, std::less<>()), entry);
    moved_.Watch(c->transform());
}

void PhysicsWorld::RemoveStandalone(Collider* c) {
    Collider::Binding& k = c->binding();
    moved_.Unwatch(c->transform());
    const TransformEntry entry{c->transform(), c};
    byTransform_.erase(std::lower_bound(byTransform_.begin(), byTransform_.end(), entry, std::less<>()));
    casts_.Clear();
    world_->removeCollisionObject(k.object.get());
    k.inWorld = false;
    standalone_[static_cast<size_t>(k.index)] = standalone_.back();
    standalone_[static_cast<size_t>(k.index)].collider->binding().index = k.index;
    standalone_.pop_back();
    k.index = -1;
}

// Brings the Bullet body up to date with the component and adds it to the world. Shape, pose, mass
// and flags are set before addRigidBody, which sorts the body by those flags.
void PhysicsWorld::RebuildBody(Rigidbody* b) {
    Rigidbody::Binding& k = b->binding();
    k.pending = false;
    TakeOutOfWorld(b);
    for (Collider* c : k.colliders) EnsureShape(c);
    // A single centred collider on the body's own object needs no offset, so its shape serves
    // directly. A collider on a child object, an off-centre one or several need a compound; a body
    // with no collider gets an empty one.
    const bool single = k.colliders.size() == 1 && k.colliders[0]->gameObject() == b->gameObject() &&
                        k.colliders[0]->center() == Vector3::zero();
    btCollisionShape* shape = nullptr;
    if (single) {
        shape = k.colliders[0]->binding().shape.get();
    } else {
        if (!k.compound) k.compound = std::make_unique<btCompoundShape>(false);
        while (int n = k.compound->getNumChildShapes()) k.compound->removeChildShapeByIndex(n - 1);
        // Children go in by list order, so child i is colliders[i]; ColliderOf and RefitChildren
        // count on this.
        for (Collider* c : k.colliders) k.compound->addChildShape(ChildPose(b, c), c->binding().shape.get());
        k.compound->recalculateLocalAabb();
        shape = k.compound.get();
    }
    if (!k.body) {
        // The mass of 1 only serves construction, and ApplyMassAndFlags sets the real one. There
        // is no motion state: poses are read from the body directly.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
        info.m_friction = kFriction;
        info.m_restitution = 0.0f;
        info.m_linearDamping = 0.0f;
        info.m_angularDamping = 0.0f;
        k.body = std::make_unique<btRigidBody>(info);
        k.body->setUserPointer(b);
        k.body->setUserIndex(bullet::kBody);
        // Keeps Bullet from giving the body the world's gravity; IntegrateForces adds it according
        // to useGravity.
        k.body->setFlags(k.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    btRigidBody& body = *k.body;
    body.setCollisionShape(shape);
    const btTransform pose = ToBt(b->transform()->position(), b->transform()->rotation());
    // Set before ApplyMassAndFlags, because the world inertia tensor computed there depends on the
    // orientation.
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    ApplyMassAndFlags(b);
    body.setLinearVelocity(b->isKinematic ? btVector3(0, 0, 0) : ToBt(b->velocity));
    body.setAngularVelocity(b->isKinematic ? btVector3(0, 0, 0) : ToBt(b->angularVelocity));
    body.setInterpolationLinearVelocity(body.getLinearVelocity());
    body.setInterpolationAngularVelocity(body.getAngularVelocity());
    k.layer = b->gameObject()->layer();
    // The pose was just read from the transforms, so the next Sync must not take it for a new
    // movement.
    RecordStamps(b);
    world_->addRigidBody(&body, GroupOf(k.layer), MaskOf(k.layer));
    // addRigidBody puts what it takes for static to sleep; every body stays awake, so
    // that resting bodies still meet triggers and nothing depends on sleep timing.
    body.forceActivationState(DISABLE_DEACTIVATION);
    k.inWorld = true;
}

void PhysicsWorld::ApplyMassAndFlags(Rigidbody* b) {
    Rigidbody::Binding& k = b->binding();
    btRigidBody& body = *k.body;
    k.appliedMass = b->mass;
    k.appliedKinematic = b->isKinematic;
    k.appliedConstraints = b->constraints;
    k.appliedMode = b->collisionDetectionMode;
    const float mass = std::max(b->mass, kMinimumMass);
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    if (b->isKinematic) {
        body.setMassProps(0.0f, inertia);
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        k.inverseInertia = Vector3::zero();
    } else {
        if (k.colliders.empty()) {
            // No shape to take it from: a solid ball of radius 0.5.
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
        } else {
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        body.setMassProps(mass, inertia);
        auto inv = [](float i) { return i > 0.0f ? 1.0f / i : 0.0f; };
        k.inverseInertia = {inv(inertia.x()), inv(inertia.y()), inv(inertia.z())};
    }
    // setMassProps(0) marks the body static; the flags say what it is.
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    const RigidbodyConstraints c = b->constraints;
    using RC = RigidbodyConstraints;
    body.setLinearFactor(AxisFactors(c, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ));
    body.setAngularFactor(AxisFactors(c, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ));
    float inner = 0.0f;
    if (b->collisionDetectionMode != CollisionDetectionMode::Discrete && !b->isKinematic) {
        for (Collider* col : k.colliders) {
            const float r = col->InnerRadius(col->binding().scale);
            inner = inner == 0.0f ? r : std::min(inner, r);
        }
    }
    // Sweep when a step moves the body more than half its smallest radius, with a sphere
    // a little inside the volume so that the discrete contact that follows is clean.
    body.setCcdMotionThreshold(0.5f * inner);
    body.setCcdSweptSphereRadius(0.9f * inner);
}

// Following transforms ---------------------------------------------------------------

btTransform PhysicsWorld::ColliderPose(const Collider* c) const {
    // Shapes are built around their own origin, so the object sits at the collider's centre and
    // not at its transform's position.
    return ToBt(c->worldCenter(), c->transform()->rotation());
}

btTransform PhysicsWorld::ChildPose(const Rigidbody* b, const Collider* c) const {
    // Undoes the body's rotation to get an offset in its frame: an unrotated body at (10, 0, 0)
    // with a collider centred at (10, 2, 0) gives (0, 2, 0). Scale is missing on purpose, because
    // it is already in the shape.
    const Quaternion inverse = Quaternion::Inverse(b->transform()->rotation());
    const Vector3 offset = inverse * (c->worldCenter() - b->transform()->position());
    return ToBt(offset, inverse * c->transform()->rotation());
}

void PhysicsWorld::RecordStamps(Rigidbody* b) {
    Rigidbody::Binding& k = b->binding();
    // Marks the present poses as known. It must run after the engine itself has written a
    // transform, or the next Sync would treat that write as a teleport.
    k.stamp = b->transform()->changeStamp();
    for (Collider* c : k.colliders) c->binding().stamp = c->transform()->changeStamp();
}

void PhysicsWorld::Sync() {
    assert(!stepping_);
    // Bodies and standalone colliders come before PlacePending, so what they queue is placed
    // within the same Sync.
    for (Rigidbody* b : bodies_) SyncBody(b);
    // Layers change rarely: read them only when some object's layer changed.
    const bool layersChanged = GameObject::layerChanges() != seenLayerChanges_;
    seenLayerChanges_ = GameObject::layerChanges();
    if (layersChanged) {
        // Rare: every collider is looked at. Backwards: one that must be filtered again
        // leaves the list.
        moved_.Drain([](Transform*) {});
        // The full scan covers whatever moved as well, so the list of moved transforms was emptied
        // unread just before.
        for (size_t i = standalone_.size(); i-- > 0;) {
            const Standalone& e = standalone_[i];
            if (e.transform->changeStamp() != e.stamp || e.object->layer() != e.layer) SyncStandalone(i);
        }
    } else {
        SyncMovedStandalones();
    }
    PlacePending();
}

void PhysicsWorld::SyncMovedStandalones() {
    if (moved_.empty()) return;
    movedIndices_.clear();
    moved_.Drain([&](Transform* t) {
        auto at =
            std::lower_bound(byTransform_.begin(), byTransform_.end(), t,
                             [](const TransformEntry& e, const Transform* x) { return std::less<>()(e.first, x); });
        for (; at != byTransform_.end() && at->first == t; ++at) {
            const size_t i = static_cast<size_t>(at->second->binding().index);
            if (standalone_[i].stamp != t->changeStamp()) movedIndices_.push_back(i);
        }
    });
    // In the order a scan of every collider from the back would meet them, so Bullet's
    // tree of bounds is updated in the same order whatever moved first.
    std::sort(movedIndices_.begin(), movedIndices_.end(), std::greater<>());
    for (size_t i : movedIndices_) SyncStandalone(i);
}

void PhysicsWorld::SyncStandalone(size_t index) {
    Standalone& e = standalone_[index];
    Collider* c = e.collider;
    Collider::Binding& k = c->binding();
    if (e.object->layer() != e.layer) {
        RemoveStandalone(c);
        MarkPending(c);
        return;
    }
    e.stamp = e.transform->changeStamp();
    const Vector3 scale = e.transform->lossyScale();
    const bool resized = !(scale == k.scale);
    if (resized) {
        c->FitShape(*k.shape, scale);
        k.scale = scale;
    }
    // ColliderPose, with the scale already read; the basis and the offset are made again
    // only when the rotation or the scale changed.
    const Quaternion rotation = e.transform->rotation();
    btTransform pose = k.object->getWorldTransform();
    if (resized || !Mathf::SameBits(rotation, e.rotation)) {
        e.rotation = rotation;
        e.offset = rotation * Vector3::Scale(c->center(), scale);
        pose.setBasis(btMatrix3x3(ToBt(rotation)));
    }
    pose.setOrigin(ToBt(e.transform->position() + e.offset));
    const bool moved = resized || !SamePose(k.object->getWorldTransform(), pose);
    k.object->setWorldTransform(pose);
    k.object->setInterpolationWorldTransform(pose);
    UpdateBounds(k.object.get(), moved);
    if (resized) ForgetContactPoints(k.object.get());
}

// Bullet's bounds follow the object's new pose; when its pose or shape really changed
// (a transform set again to what it held changes nothing), casts kept across the old or
// the new bounds are dropped.
void PhysicsWorld::UpdateBounds(btCollisionObject* o, bool moved) {
    const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    auto update = [&] { world_->updateSingleAabb(o); };
    if (!moved || casts_.empty() || !proxy) return Timed(bulletBoundsTime_, update);
    const btVector3 oldMin = proxy->m_aabbMin, oldMax = proxy->m_aabbMax;
    Timed(bulletBoundsTime_, update);
    casts_.Moved(oldMin, oldMax, proxy->m_aabbMin, proxy->m_aabbMax);
}

void PhysicsWorld::ForgetContactPoints(btCollisionObject* o) {
    // Bullet keeps contact points in the shape's old frame; they would hold a shrunken
    // body where its old surface was. Its pairs find fresh points in the next step.
    if (btBroadphaseProxy* proxy = o->getBroadphaseHandle())
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
}

void PhysicsWorld::SyncBody(Rigidbody* b) {
    Rigidbody::Binding& k = b->binding();
    if (!k.inWorld) return;
    // Bullet sorts bodies by static, kinematic and layer bits when they are added, so a changed
    // property takes the body out and queues a full rebuild. That also reads its pose again, so
    // the rest can be skipped.
    if (b->isKinematic != k.appliedKinematic || b->mass != k.appliedMass || b->constraints != k.appliedConstraints ||
        b->collisionDetectionMode != k.appliedMode || b->gameObject()->layer() != k.layer) {
        TakeOutOfWorld(b);
        MarkPending(b);
        return;
    }
    const Transform* t = b->transform();
    if (t->changeStamp() != k.stamp) {
        // Moved by code: a teleport (for a kinematic body, one without velocity).
        const btTransform pose = ToBt(t->position(), t->rotation());
        const bool moved = !SamePose(k.body->getWorldTransform(), pose);
        k.body->setWorldTransform(pose);
        // With both poses equal Bullet sees no travel to turn into speed; a dynamic body keeps the
        // velocity it had.
        k.body->setInterpolationWorldTransform(pose);
        k.stamp = t->changeStamp();
        UpdateBounds(k.body.get(), moved);
    }
    // Runs even when the body stood still, because a child collider can be moved or scaled by
    // itself.
    RefitChildren(b);
}

void PhysicsWorld::RefitChildren(Rigidbody* b) {
    Rigidbody::Binding& k = b->binding();
    bool resized = false, moved = false;
    for (size_t i = 0; i < k.colliders.size(); ++i) {
        Collider* c = k.colliders[i];
        Collider::Binding& ck = c->binding();
        const Transform* t = c->transform();
        if (t->changeStamp() == ck.stamp) continue;
        // Taken over before the work, so each change is handled once.
        ck.stamp = t->changeStamp();
        const Vector3 scale = t->lossyScale();
        if (!(scale == ck.scale)) {
            c->FitShape(*ck.shape, scale);
            ck.scale = scale;
            resized = true;
        }
        // When a single shape is the body's own, there is no child pose to update and only its
        // size can change.
        if (k.compound && k.body->getCollisionShape() == k.compound.get()) {
            // The false puts off recalculating the compound's bounds until all children are done;
            // it is then done once below.
            k.compound->updateChildTransform(static_cast<int>(i), ChildPose(b, c), false);
            moved = true;
        }
    }
    if (!resized && !moved) return;
    if (k.compound && k.body->getCollisionShape() == k.compound.get()) k.compound->recalculateLocalAabb();
    // Mass properties follow the new size; the body stays in the world (same shape kinds).
    if (resized) ApplyMassAndFlags(b);
    UpdateBounds(k.body.get(), true);
    if (resized) ForgetContactPoints(k.body.get());
}

// Stepping ---------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // Everything queued is in the world before forces are applied; a body still outside would be
    // skipped for the whole step.
    Sync();
    for (Rigidbody* b : bodies_) IntegrateForces(b, dt);
    // While this is set, the assertions catch colliders or bodies being added or removed under
    // Bullet's hands.
    stepping_ = true;
    ++stepCount_;
    StepBodies(dt);
    stepping_ = false;
    for (Rigidbody* b : bodies_) WriteBack(b);
    // Comes after the poses are written back; the callbacks themselves are sent later by
    // PhysicsModule::FixedStep.
    contacts_.Gather(*dispatcher_);
}

// The Bullet step; casts kept across where a body was or now is are dropped.
void PhysicsWorld::StepBodies(float dt) {
    // With 0 as the number of substeps Bullet advances once by exactly dt, without saving up time
    // or interpolating.
    auto step = [&] { world_->stepSimulation(dt, 0, dt); };
    // With no casts kept there is nothing to drop, and the bookkeeping below is skipped.
    if (casts_.empty()) return Timed(bulletStepTime_, step);
    // Where each body was: a kinematic body's target pose is already set, so its old
    // place is its bounds before the step.
    posesBeforeStep_.clear();
    boundsBeforeStep_.clear();
    for (Rigidbody* b : bodies_) {
        // Bodies outside the world get placeholder entries too, so that the lists stay aligned:
        // body i has pose i and bounds 2i and 2i + 1, for example 6 and 7 for body 3.
        const btBroadphaseProxy* proxy = b->binding().inWorld ? b->binding().body->getBroadphaseHandle() : nullptr;
        posesBeforeStep_.push_back(b->binding().inWorld ? b->binding().body->getWorldTransform() : btTransform());
        boundsBeforeStep_.push_back(proxy ? proxy->m_aabbMin : btVector3(0, 0, 0));
        boundsBeforeStep_.push_back(proxy ? proxy->m_aabbMax : btVector3(0, 0, 0));
    }
    Timed(bulletStepTime_, step);
    for (size_t i = 0; i < bodies_.size(); ++i) {
        const Rigidbody::Binding& k = bodies_[i]->binding();
        const btBroadphaseProxy* proxy = k.inWorld ? k.body->getBroadphaseHandle() : nullptr;
        if (!proxy) continue;
        const btVector3 &oldMin = boundsBeforeStep_[2 * i], &oldMax = boundsBeforeStep_[2 * i + 1];
        // The bounds are compared as well as the pose, since a kinematic body's pose already held
        // its target before the step.
        const bool same = SamePose(posesBeforeStep_[i], k.body->getWorldTransform()) &&
                          SameBits(oldMin, proxy->m_aabbMin) && SameBits(oldMax, proxy->m_aabbMax);
        if (!same) casts_.Moved(oldMin, oldMax, proxy->m_aabbMin, proxy->m_aabbMax);
    }
}

// Works out each body's velocity for the step itself and leaves Bullet to handle contacts and
// movement. Forces gathered since the last step are used once and then cleared.
void PhysicsWorld::IntegrateForces(Rigidbody* b, float dt) {
    Rigidbody::Binding& k = b->binding();
    if (!k.inWorld) return;
    btRigidBody& body = *k.body;
    if (b->isKinematic) {
        k.approachVelocity = Vector3::zero();
        if (k.hasMoveTarget) {
            // From where it is to the target during this step: Bullet derives the
            // velocity that pushes dynamic bodies out of the way.
            const Vector3 from = FromBt(body.getWorldTransform().getOrigin());
            // Order matters: the old pose is saved as the start before the target overwrites it.
            // The other way round both would be equal and the derived velocity zero.
            body.setInterpolationWorldTransform(body.getWorldTransform());
            body.setWorldTransform(ToBt(k.movePosition, k.moveRotation));
            k.approachVelocity = (k.movePosition - from) / dt;
        }
        // Forces on a kinematic body are discarded, so they do not act later if it becomes
        // dynamic.
        k.force = k.acceleration = k.torque = k.angularAcceleration = Vector3::zero();
        return;
    }
    const Vector3 gravity = b->useGravity ? settings_.gravity : Vector3::zero();
    const float inverseMass = 1.0f / std::max(b->mass, kMinimumMass);
    // Force is divided by mass, acceleration and gravity are not. With mass 2, a force of 10 and
    // dt 0.02 the gain is 10 * 0.5 * 0.02 = 0.1, while gravity alone takes 0.1962 off y.
    Vector3 v = b->velocity + (k.force * inverseMass + k.acceleration + gravity) * dt;
    Vector3 w = b->angularVelocity + (b->ApplyInverseInertia(k.torque) + k.angularAcceleration) * dt;
    // Frozen axes are cleared after the forces are added, so neither a force nor a velocity set by
    // code can move them.
    v = Vector3::Scale(v, FromBt(body.getLinearFactor()));
    w = Vector3::Scale(w, FromBt(body.getAngularFactor()));
    // The engine's drag, not Bullet's damping curve.
    v = v / (1.0f + std::max(b->drag, 0.0f) * dt);
    // Dividing slows the body without ever reversing it: a drag of 100 at dt 0.02 divides by 3,
    // where multiplying by 1 - 100 * 0.02 would give -1. Negative drag counts as 0.
    w = w / (1.0f + std::max(b->angularDrag, 0.0f) * dt);
    k.force = k.acceleration = k.torque = k.angularAcceleration = Vector3::zero();
    b->velocity = v;
    b->angularVelocity = w;
    body.setLinearVelocity(ToBt(v));
    body.setAngularVelocity(ToBt(w));
    // The velocity before contacts are solved; Bullet changes the body's own during the step.
    k.approachVelocity = v;
}

void PhysicsWorld::WriteBack(Rigidbody* b) {
    Rigidbody::Binding& k = b->binding();
    if (!k.inWorld) return;
    if (b->isKinematic) {
        // A kinematic body without a target did not move in this step, so its transform is left
        // untouched.
        if (!k.hasMoveTarget) return;
        // A target lasts for one step. The transform gets the requested pose itself and not a
        // value read back from Bullet.
        k.hasMoveTarget = false;
        b->transform()->SetPositionAndRotation(k.movePosition, k.moveRotation);
        RecordStamps(b);
        return;
    }
    const btRigidBody& body = *k.body;
    const btTransform& pose = body.getWorldTransform();
    b->transform()->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    // Contacts may have changed the velocities, so they go back to the component, where the next
    // step starts from them.
    b->velocity = FromBt(body.getLinearVelocity());
    b->angularVelocity = FromBt(body.getAngularVelocity());
    RecordStamps(b);
}

}  // namespace tb

#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <LinearMath/btTransform.h>

#include "platform/core/Quaternion.h"
#include "platform/core/TransformChanges.h"
#include "platform/core/Vector3.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/QueryCache.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btTransform;
class btCollisionObject;

namespace tb {

class Collider;
class DeterministicPairCache;
class GameObject;
class PhysicsSettings;
class Rigidbody;
class Transform;

// The Bullet world behind the scene's colliders and rigid bodies.
//
// Components register while enabled. Placing them in Bullet waits for the next Sync
// (the start of a step, or a query), so that a template's colliders and bodies meet
// once, whatever order they were enabled in; removal is immediate, since the component
// may be freed at the end of the frame. Sync also moves every Bullet object whose
// transform changed since it last looked (static colliders moved by tweens, teleported
// bodies, kinematic bodies); standalone colliders tell it through their transforms'
// change list, so a sync when nothing moved costs next to nothing. Nothing is added or removed while Bullet steps.
//
// Main thread only.
class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    // Trigger flag, centre or size changed: placed again (with a new shape) at the next sync.
    void ColliderChanged(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    // The collision matrix changed: every object is filtered again.
    void RefilterAll();

    // Places what waits and follows moved transforms.
    void Sync();
    // One step of dt seconds: Sync; gravity, forces and drag; the Bullet step; poses and
    // velocities back to the components; then the touching pairs are gathered for
    // dispatch (see ContactTracker).
    void Step(float dt);
    // Lets go of every component (the scene is being unloaded) and starts a fresh
    // Bullet world, so that the next scene runs as it would in a new process.
    void Clear();

    btDiscreteDynamicsWorld& bullet() { return *world_; }
    ContactTracker& contacts() { return contacts_; }
    const PhysicsSettings& settings() const { return settings_; }
    size_t standaloneCount() const { return standalone_.size(); }
    size_t bodyCount() const { return bodies_.size(); }

    // Steps taken since this world was made (Clear keeps counting): one addition a step,
    // so that benchmarks can tell how many steps a frame of play took.
    uint64_t stepCount() const { return stepCount_; }
    // For benchmarks: while on, the time spent inside Bullet's own calls is added up:
    // stepSimulation in Step (none of this layer's work around it), and the queries
    // Physics makes. Off by default: reading the clock around every call is a cost play
    // should not pay. A timed call reads the clock twice, and an empty interval lasts
    // about one reading (some 20 ns here, as much as a small query): that much, measured
    // when timing is turned on, is taken off each timed call.
    void SetTimingBullet(bool on);
    std::chrono::nanoseconds bulletStepTime() const { return bulletStepTime_; }
    std::chrono::nanoseconds bulletQueryTime() const { return bulletQueryTime_; }
    // Bullet's updates of moved objects' bounds in its broadphase outside the step (a
    // sync follows a moved collider): Bullet's work, though neither step nor query.
    std::chrono::nanoseconds bulletBoundsTime() const { return bulletBoundsTime_; }
    // Runs a Bullet query (a ray, a sweep, a contact test on bullet()), timed while on.
    template <class F>
    void Query(F&& query) {
        Timed(bulletQueryTime_, query);
    }

    // Casts answered since nothing near them moved (see QueryCache); Physics asks it
    // after a sync, and the world drops what a change may have touched.
    QueryCache& casts() { return casts_; }

    // The nearest enabled rigid body on this object or above it, or null.
    static Rigidbody* FindRegisteredBody(const GameObject* go);

private:
    void CreateBulletWorld();
    void DestroyBulletWorld();
    void ReleaseAll();

    // Placement.
    void MarkPending(Collider* c);
    void MarkPending(Rigidbody* b);
    void Unplace(Collider* c);
    void PlacePending();
    void PlaceCollider(Collider* c);
    void AddStandalone(Collider* c);
    void RemoveStandalone(Collider* c);
    void RebuildBody(Rigidbody* b);
    void ApplyMassAndFlags(Rigidbody* b);
    void TakeOutOfWorld(Rigidbody* b);
    void EnsureShape(Collider* c);

    // Following transforms.
    void SyncStandalone(size_t index);
    void SyncMovedStandalones();
    void SyncBody(Rigidbody* b);
    void RefitChildren(Rigidbody* b);
    void ForgetContactPoints(btCollisionObject* o);
    void UpdateBounds(btCollisionObject* o, bool moved);
    void StepBodies(float dt);
    void RecordStamps(Rigidbody* b);
    btTransform ColliderPose(const Collider* c) const;
    btTransform ChildPose(const Rigidbody* b, const Collider* c) const;

    // Stepping.
    template <class F>
    void Timed(std::chrono::nanoseconds& sum, F& call) {
        if (!timingBullet_) return call();
        const auto start = std::chrono::steady_clock::now();
        call();
        sum += std::chrono::steady_clock::now() - start - clockReading_;
    }
    void IntegrateForces(Rigidbody* b, float dt);
    void WriteBack(Rigidbody* b);

    int GroupOf(int layer) const;
    int MaskOf(int layer) const;

    const PhysicsSettings& settings_;
    PairFilter filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<DeterministicPairCache> pairCache_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    // Colliders that are Bullet objects of their own, with what Sync compares every step
    // kept together: polling them is most of what this layer costs per step.
    struct Standalone {
        Collider* collider;
        const Transform* transform;
        const GameObject* object;
        uint32_t stamp;  // transform change stamp last seen
        int layer;       // layer the object was filtered with
        // The world rotation the Bullet object's basis was made from, and the centre's
        // offset from the transform under it and the fitted scale: a collider that only
        // slides (a crusher, a platform, an insect) keeps both.
        Quaternion rotation;
        Vector3 offset;
    };
    std::vector<Standalone> standalone_;
    // The standalone colliders by their transform, in the order of the transform's
    // address: a transform on the moved list finds its colliders without looking at
    // (and casting) every component of its object.
    std::vector<std::pair<const Transform*, Collider*>> byTransform_;
    // The transforms of standalone colliders that moved since the last sync, so that a
    // sync (every query makes one) visits only what moved.
    TransformChanges moved_;
    QueryCache casts_;
    std::vector<btVector3> boundsBeforeStep_;  // two a body: its bounds before the step
    std::vector<btTransform> posesBeforeStep_;
    std::vector<size_t> movedIndices_;
    std::vector<Rigidbody*> bodies_;  // registered bodies, placed or not
    std::vector<Collider*> pendingColliders_;
    std::vector<Rigidbody*> pendingBodies_;
    ContactTracker contacts_;
    uint32_t seenLayerChanges_ = 0;
    bool stepping_ = false;
    uint64_t stepCount_ = 0;
    bool timingBullet_ = false;
    std::chrono::nanoseconds clockReading_{0};  // an empty timed interval
    std::chrono::nanoseconds bulletStepTime_{0}, bulletQueryTime_{0}, bulletBoundsTime_{0};
};

}  // namespace tb

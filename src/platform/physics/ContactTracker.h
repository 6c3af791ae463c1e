#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/Collision.h"

class btCollisionDispatcher;

namespace tb {

class Collider;

// The pairs of colliders that touch after each step, and the callbacks for pairs that
// began or ended, one per pair.
//
// Gather reads Bullet's contact manifolds once the step is over and copies what the
// callbacks need; Dispatch then compares with the previous step and calls
//   OnTriggerEnter / OnTriggerExit(other collider)   for pairs with a trigger,
//   OnCollisionEnter(collision)                      for solid pairs touched by a dynamic body,
// on every component of each collider's object and, when the collider sits on a child
// of its rigid body, of the body's object too. Pairs are dispatched in the order of
// their colliders' instance ids, so identical runs call back in identical order.
//
// Callbacks may change velocities, enable and disable colliders and destroy objects
// (which only marks them). A collider that leaves the world ends its pairs without a
// callback, and receives none for the rest of the dispatch. Contact points are valid
// during the callback only. No allocation once the buffers have grown.
class ContactTracker {
public:
    ContactTracker();

    void Gather(btCollisionDispatcher& dispatcher);
    void Dispatch();
    // The collider left the world: its pairs end silently.
    void Forget(Collider* c);
    void Clear();

    size_t pairCount() const { return previous_.size(); }

private:
    struct Pair {
        uint64_t idA = 0, idB = 0;  // instance ids, idA < idB
        Collider* a = nullptr;
        Collider* b = nullptr;
        uint32_t firstPoint = 0, pointCount = 0;  // in points_; normals point from b to a
        bool trigger = false;
        uint8_t missing = 0;  // steps a solid pair has not touched (see kSolidGraceSteps)
    };
    static bool Before(const Pair& x, const Pair& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    }
    static bool Same(const Pair& x, const Pair& y) { return x.idA == y.idA && x.idB == y.idB; }

    // The pair of two colliders among those gathered from index `from` on, added if new.
    void PairFor(Collider* c0, Collider* c1, bool trigger, size_t from);
    void Begin(size_t first, size_t end);
    void End(const Pair& p);
    void SendCollision(Collider* self, Collider* other, Vector3 relativeVelocity, std::span<const ContactPoint> points);
    static void SendTrigger(Collider* self, Collider* other, bool enter);

    std::vector<Pair> current_, previous_, next_, carried_;
    std::vector<ContactPoint> points_, scratch_;
    bool dispatching_ = false;
    bool forgotDuringDispatch_ = false;
};

}  // namespace tb

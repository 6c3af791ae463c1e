#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/Rigidbody.h"

namespace tb {
namespace {

using bullet::FromBt;

// Surfaces closer than this count as touching (Bullet keeps points up to its
// breaking threshold, a little further apart).
constexpr float kTouchDistance = 0.01f;
// A solid pair that stops touching for fewer steps than this has not parted: a body
// resting on several colliders rocks, and Bullet drops a compound child's points the
// moment its bounds stop overlapping. Triggers end at once.
constexpr uint8_t kSolidGraceSteps = 3;

bool Registered(const Collider* c) { return c->binding().world != nullptr; }

bool IsDynamic(const btCollisionObject* o) {
    if (o->getUserIndex() != bullet::kBody) return false;
    return !static_cast<const Rigidbody*>(o->getUserPointer())->binding().appliedKinematic;
}

// A point counts when the volumes overlap (triggers), or when solid volumes touch or
// the solver pushed them apart in this step (a fast body stopped by its sweep).
bool Counts(const btManifoldPoint& p, bool trigger) {
    if (trigger) return p.getDistance() < 0.0f;
    return p.getDistance() <= kTouchDistance || p.getAppliedImpulse() > 0.0f;
}

Vector3 ApproachVelocity(const Collider* c) {
    const Rigidbody* body = c->binding().owner;
    return body && body->binding().world ? body->binding().approachVelocity : Vector3::zero();
}

// Every component of the collider's object, then of its rigid body's object when that
// is another one. Components added during a callback are reached too; destroyed ones
// are skipped.
template <class Call>
void ForEachReceiver(Collider* self, Call call) {
    auto each = [&call](GameObject* go) {
        for (size_t i = 0; i < go->components().size(); ++i) {
            Component* c = go->components()[i].get();
            if (!c->lifecycle().pendingDestroy) call(c);
        }
    };
    GameObject* own = self->gameObject();
    each(own);
    Rigidbody* body = self->binding().owner;
    if (body && body->binding().world && body->gameObject() != own) each(body->gameObject());
}

}  // namespace

ContactTracker::ContactTracker() {
    current_.reserve(256);
    previous_.reserve(256);
    next_.reserve(256);
    carried_.reserve(64);
    points_.reserve(1024);
    scratch_.reserve(64);
}

void ContactTracker::Clear() {
    current_.clear();
    previous_.clear();
    points_.clear();
    scratch_.clear();
    forgotDuringDispatch_ = false;
}

void ContactTracker::Forget(Collider* c) {
    if (dispatching_) {
        forgotDuringDispatch_ = true;
        return;
    }
    std::erase_if(previous_, [c](const Pair& p) { return p.a == c || p.b == c; });
}

void ContactTracker::PairFor(Collider* c0, Collider* c1, bool trigger, size_t from) {
    const bool swap = c1->GetInstanceID() < c0->GetInstanceID();
    Collider* a = swap ? c1 : c0;
    Collider* b = swap ? c0 : c1;
    for (size_t i = from; i < current_.size(); ++i)
        if (current_[i].a == a && current_[i].b == b) return;
    Pair p;
    p.a = a;
    p.b = b;
    p.idA = a->GetInstanceID();
    p.idB = b->GetInstanceID();
    p.trigger = trigger;
    current_.push_back(p);
}

void ContactTracker::Gather(btCollisionDispatcher& dispatcher) {
    current_.clear();
    points_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        // Solid pairs report only when a dynamic body takes part (kinematic against
        // static or kinematic touches nothing).
        if (!trigger && !IsDynamic(o0) && !IsDynamic(o1)) continue;
        // One manifold may hold several collider pairs (a body of several colliders):
        // first the pairs, then each pair's points, so that they lie together.
        const size_t first = current_.size();
        for (int i = 0; i < count; ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            if (!Counts(p, trigger)) continue;
            Collider* c0 = PairFilter::ColliderOf(o0, p.m_index0);
            Collider* c1 = PairFilter::ColliderOf(o1, p.m_index1);
            if (c0 && c1 && c0 != c1) PairFor(c0, c1, trigger, first);
        }
        if (trigger) continue;
        for (size_t k = first; k < current_.size(); ++k) {
            Pair& pair = current_[k];
            pair.firstPoint = static_cast<uint32_t>(points_.size());
            for (int i = 0; i < count; ++i) {
                const btManifoldPoint& p = manifold->getContactPoint(i);
                if (!Counts(p, trigger)) continue;
                Collider* c0 = PairFilter::ColliderOf(o0, p.m_index0);
                Collider* c1 = PairFilter::ColliderOf(o1, p.m_index1);
                const bool forward = c0 == pair.a && c1 == pair.b;
                if (!forward && !(c1 == pair.a && c0 == pair.b)) continue;
                ContactPoint cp;
                cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
                // Bullet's normal points from body 1 to body 0; store it from b to a.
                cp.normal = forward ? FromBt(p.m_normalWorldOnB) : -FromBt(p.m_normalWorldOnB);
                cp.separation = p.getDistance();
                cp.thisCollider = pair.a;
                cp.otherCollider = pair.b;
                points_.push_back(cp);
            }
            pair.pointCount = static_cast<uint32_t>(points_.size()) - pair.firstPoint;
        }
    }
    std::sort(current_.begin(), current_.end(), Before);
}

void ContactTracker::Dispatch() {
    dispatching_ = true;
    size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        size_t run = j;
        while (run < current_.size() && Same(current_[run], current_[j])) ++run;
        if (j == current_.size() || (i < previous_.size() && Before(previous_[i], current_[j]))) {
            const Pair& gone = previous_[i++];
            if (!gone.trigger && gone.missing + 1 < kSolidGraceSteps) {
                carried_.push_back(gone);
                ++carried_.back().missing;
            } else {
                End(gone);
            }
        } else if (i == previous_.size() || Before(current_[j], previous_[i])) {
            Begin(j, run);
            j = run;
        } else {
            ++i;
            j = run;
        }
    }
    dispatching_ = false;
    // What touches now, one entry per pair, and the solid pairs still within their
    // grace, are what the next step compares with.
    next_.clear();
    for (size_t k = 0; k < current_.size(); ++k)
        if (k == 0 || !Same(current_[k], current_[k - 1])) next_.push_back(current_[k]);
    previous_.clear();
    std::merge(next_.begin(), next_.end(), carried_.begin(), carried_.end(), std::back_inserter(previous_), Before);
    carried_.clear();
    if (forgotDuringDispatch_) {
        std::erase_if(previous_, [](const Pair& p) { return !Registered(p.a) || !Registered(p.b); });
        forgotDuringDispatch_ = false;
    }
}

void ContactTracker::End(const Pair& p) {
    // Only triggers report an end; a pair whose collider left ended silently.
    if (!p.trigger || !Registered(p.a) || !Registered(p.b)) return;
    SendTrigger(p.a, p.b, false);
    if (Registered(p.a) && Registered(p.b)) SendTrigger(p.b, p.a, false);
}

void ContactTracker::Begin(size_t first, size_t end) {
    const Pair& p = current_[first];
    Collider* a = p.a;
    Collider* b = p.b;
    if (!Registered(a) || !Registered(b)) return;
    if (p.trigger) {
        SendTrigger(a, b, true);
        if (Registered(a) && Registered(b)) SendTrigger(b, a, true);
        return;
    }
    std::span<ContactPoint> points;
    if (end - first == 1) {
        points = std::span<ContactPoint>(points_.data() + p.firstPoint, p.pointCount);
    } else {
        scratch_.clear();
        for (size_t k = first; k < end; ++k)
            scratch_.insert(scratch_.end(), points_.begin() + current_[k].firstPoint,
                            points_.begin() + current_[k].firstPoint + current_[k].pointCount);
        points = scratch_;
    }
    const Vector3 va = ApproachVelocity(a), vb = ApproachVelocity(b);
    SendCollision(a, b, va - vb, points);
    if (!Registered(a) || !Registered(b)) return;
    // The same points as b sees them.
    for (ContactPoint& cp : points) {
        cp.normal = -cp.normal;
        std::swap(cp.thisCollider, cp.otherCollider);
    }
    SendCollision(b, a, vb - va, points);
}

void ContactTracker::SendCollision(Collider* self, Collider* other, Vector3 relativeVelocity,
                                   std::span<const ContactPoint> points) {
    Collision collision;
    collision.collider = other;
    collision.gameObject = other->gameObject();
    collision.rigidbody = other->binding().owner;
    collision.transform = other->transform();
    collision.relativeVelocity = relativeVelocity;
    collision.contacts = points;
    ForEachReceiver(self, [&collision](Component* c) { c->OnCollisionEnter(collision); });
}

void ContactTracker::SendTrigger(Collider* self, Collider* other, bool enter) {
    if (enter)
        ForEachReceiver(self, [other](Component* c) { c->OnTriggerEnter(other); });
    else
        ForEachReceiver(self, [other](Component* c) { c->OnTriggerExit(other); });
}

}  // namespace tb

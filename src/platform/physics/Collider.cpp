/*
 * Ties a collider's lifetime and settings to the physics world. Enabling registers it and
 * disabling removes it; in between, binding_.world is set, and setters report changes through it.
 * Closest-point queries move into the volume's own frame, ask the subclass there and move back.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace tb {

Collider::Binding::Binding() = default;
Collider::Binding::~Binding() = default;

Collider::Collider() = default;

Collider::~Collider() {
    // OnDisable has run for any registered collider; this is the last line of defence.
    if (binding_.world) binding_.world->RemoveCollider(this);
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger_);
    t.Field("center", &Collider::center_);
}

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::setCenter(Vector3 center) {
    if (center_ == center) return;
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (binding_.world) {
        binding_.world->ColliderChanged(this);
    } else {
        // While unregistered, the old shape is dropped, since no world is there to refit it.
        binding_.shape.reset();
    }
}

Rigidbody* Collider::attachedRigidbody() const { return PhysicsWorld::FindRegisteredBody(gameObject()); }

Vector3 Collider::worldCenter() const {
    const Transform* t = transform();
    // The offset is scaled, then rotated: center (1,0,0) at scale 2 on an unrotated object at
    // (5,0,0) gives (7,0,0).
    return t->position() + t->rotation() * Vector3::Scale(center_, t->lossyScale());
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    const Transform* t = transform();
    const Quaternion rotation = t->rotation();
    const Vector3 origin = worldCenter();
    // Only rotation and position are undone; scale stays in, so distances here are world distances
    // and ClosestPointLocal applies the scale to its sizes.
    const Vector3 local = Quaternion::Inverse(rotation) * (position - origin);
    const Vector3 nearest = ClosestPointLocal(local, t->lossyScale());
    // Inside: the position itself, exactly, so that callers can compare.
    if (nearest == local) return position;
    return origin + rotation * nearest;
}

void Collider::OnEnable() {
    if (PhysicsModule* m = PhysicsModule::Require()) m->world().AddCollider(this);
}

void Collider::OnDisable() {
    if (binding_.world) binding_.world->RemoveCollider(this);
}

}  // namespace tb

/*
 * Builds, resizes and measures a sphere through one scaled radius, so the Bullet shape and the
 * nearest-point answer agree.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"

namespace tb {

TB_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>();
    t.Field("radius", &SphereCollider::radius_);
}

void SphereCollider::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

float SphereCollider::ScaledRadius(Vector3 scale) const {
    // Signs do not matter: radius 0.5 under scale (1, -3, 2) gives 1.5.
    return std::fabs(radius_) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

void SphereCollider::FitShape(btCollisionShape& shape, Vector3 scale) const {
    // The cast is unchecked: the shape must be a sphere, as CreateShape makes.
    static_cast<btSphereShape&>(shape).setUnscaledRadius(ScaledRadius(scale));
}

float SphereCollider::InnerRadius(Vector3 scale) const { return ScaledRadius(scale); }

Vector3 SphereCollider::ClosestPointLocal(Vector3 p, Vector3 scale) const {
    const float r = ScaledRadius(scale);
    const float d = p.magnitude();
    if (d <= r) return p;
    // Here d exceeds r, which is never negative, so the division cannot meet zero.
    return p * (r / d);
}

}  // namespace tb

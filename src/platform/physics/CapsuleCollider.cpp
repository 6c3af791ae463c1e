/*
 * Builds a Bullet capsule along one local axis and can refit it in place. Radius, full height and
 * scale are first reduced to a scaled radius and half the length of the inner segment; the shape
 * and the closest-point query both use this pair, so they describe the same solid.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"

namespace tb {
namespace {

// Bullet's capsule with a way to change its size in place: the debris of a broken wall
// shrinks every frame, and a new shape each frame would mean a new allocation and a
// fresh broadphase entry.
class FittedCapsule : public btCapsuleShape {
public:
    FittedCapsule(int axis, float radius, float halfSegment) {
        // Must come before Fit, which uses the axis as an index.
        m_upAxis = axis;
        Fit(radius, halfSegment);
    }
    void Fit(float radius, float halfSegment) {
        m_implicitShapeDimensions = btVector3(radius, radius, radius);
        m_implicitShapeDimensions[m_upAxis] = halfSegment;
        // The whole radius is the margin of a capsule.
        m_collisionMargin = radius;
    }
};

}  // namespace

TB_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>();
    t.Field("radius", &CapsuleCollider::radius_);
    t.Field("height", &CapsuleCollider::height_);
    t.Field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    if (direction_ == axis) return;
    direction_ = axis;
    ShapeChanged();
}

// Keeps a direction outside the range from indexing past a vector: 5 is read as 2, and -1 as 0.
int CapsuleCollider::Axis() const { return std::clamp(direction_, 0, 2); }

float CapsuleCollider::ScaledRadius(Vector3 scale) const {
    const int a = Axis();
    // A capsule stays round, so the larger scale of the two cross axes counts: along axis 1 with
    // scale (2, 1, 3), a radius of 0.5 becomes 1.5.
    const float s = std::max(std::fabs(scale[(a + 1) % 3]), std::fabs(scale[(a + 2) % 3]));
    return std::fabs(radius_) * s;
}

float CapsuleCollider::ScaledHalfSegment(Vector3 scale) const {
    // The height includes both round ends: height 2 and radius 0.5 at scale 1 leave 1 - 0.5 = 0.5.
    // A height below the diameter gives 0, which makes a sphere.
    return std::max(0.0f, std::fabs(height_ * scale[Axis()]) * 0.5f - ScaledRadius(scale));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) {
    return std::make_unique<FittedCapsule>(Axis(), ScaledRadius(scale), ScaledHalfSegment(scale));
}

void CapsuleCollider::FitShape(btCollisionShape& shape, Vector3 scale) const {
    // The cast holds only for a shape made by CreateShape above.
    static_cast<FittedCapsule&>(shape).Fit(ScaledRadius(scale), ScaledHalfSegment(scale));
}

float CapsuleCollider::InnerRadius(Vector3 scale) const { return ScaledRadius(scale); }

Vector3 CapsuleCollider::ClosestPointLocal(Vector3 p, Vector3 scale) const {
    const int a = Axis();
    const float half = ScaledHalfSegment(scale);
    const float r = ScaledRadius(scale);
    Vector3 onSegment{};
    onSegment[a] = std::clamp(p[a], -half, half);
    const Vector3 d = p - onSegment;
    const float len = d.magnitude();
    // A point inside is its own closest point. Leaving here also keeps a point on the segment,
    // with length 0, away from the division below.
    if (len <= r) return p;
    return onSegment + d * (r / len);
}

}  // namespace tb

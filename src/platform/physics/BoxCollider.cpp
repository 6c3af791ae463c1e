/*
 * Builds and resizes a Bullet box from a local size and a scale. Creation, refitting in place, the
 * inner radius and the closest point all start from the same scaled half extents, so the shape and
 * the queries agree.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"

namespace tb {

TB_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>();
    t.Field("size", &BoxCollider::size_);
}

void BoxCollider::setSize(Vector3 size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

Vector3 BoxCollider::HalfExtents(Vector3 scale) const {
    // The absolute value keeps a mirrored scale valid: size 2 at scale -3 gives a half extent of
    // 3.
    return {std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f, std::fabs(size_.z * scale.z) * 0.5f};
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) {
    auto box = std::make_unique<btBoxShape>(bullet::ToBt(HalfExtents(scale)));
    FitShape(*box, scale);
    return box;
}

void BoxCollider::FitShape(btCollisionShape& shape, Vector3 scale) const {
    auto& box = static_cast<btBoxShape&>(shape);
    const Vector3 h = HalfExtents(scale);
    // Bullet keeps its margin inside the box; a thin or shrinking box gets a smaller one
    // so that the box keeps its size.
    const float margin = std::min(0.04f, 0.25f * std::min({h.x, h.y, h.z}));
    box.setMargin(margin);
    // Bullet adds the margin back onto these dimensions: half extents of 0.5, 0.5 and 0.1 get a
    // margin of 0.025 and are stored as 0.475, 0.475 and 0.075.
    box.setImplicitShapeDimensions(bullet::ToBt(h) - btVector3(margin, margin, margin));
}

float BoxCollider::InnerRadius(Vector3 scale) const {
    const Vector3 h = HalfExtents(scale);
    return std::min({h.x, h.y, h.z});
}

Vector3 BoxCollider::ClosestPointLocal(Vector3 p, Vector3 scale) const {
    const Vector3 h = HalfExtents(scale);
    return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
}

}  // namespace tb

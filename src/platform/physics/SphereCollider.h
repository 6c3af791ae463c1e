#pragma once
#include "platform/physics/Collider.h"

namespace tb {

// A sphere of `radius` about `center`. Under a non-uniform scale the radius follows the
// largest axis, so the sphere stays a sphere.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) override;
    void FitShape(btCollisionShape& shape, Vector3 scale) const override;
    float InnerRadius(Vector3 scale) const override;

    static void Reflect(TypeBuilder<SphereCollider>& t);

protected:
    Vector3 ClosestPointLocal(Vector3 p, Vector3 scale) const override;

private:
    float ScaledRadius(Vector3 scale) const;

    float radius_ = 0.5f;
};

}  // namespace tb

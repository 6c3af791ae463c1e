#pragma once
#include "platform/physics/Collider.h"

namespace tb {

// A box of `size` (local units) about `center`, turned with its transform.
class BoxCollider : public Collider {
public:
    Vector3 size() const { return size_; }
    void setSize(Vector3 size);

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) override;
    void FitShape(btCollisionShape& shape, Vector3 scale) const override;
    float InnerRadius(Vector3 scale) const override;

    static void Reflect(TypeBuilder<BoxCollider>& t);

protected:
    Vector3 ClosestPointLocal(Vector3 p, Vector3 scale) const override;

private:
    Vector3 HalfExtents(Vector3 scale) const;

    Vector3 size_{1, 1, 1};
};

}  // namespace tb

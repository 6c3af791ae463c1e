#pragma once
#include "platform/physics/Collider.h"

namespace tb {

// A capsule about `center` along local axis `direction` (0 = x, 1 = y, 2 = z):
// `height` is its whole length, caps included. The radius follows the larger scale of
// the two other axes, the height the scale of its own axis.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int axis);

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) override;
    void FitShape(btCollisionShape& shape, Vector3 scale) const override;
    float InnerRadius(Vector3 scale) const override;

    static void Reflect(TypeBuilder<CapsuleCollider>& t);

protected:
    Vector3 ClosestPointLocal(Vector3 p, Vector3 scale) const override;

private:
    int Axis() const;
    float ScaledRadius(Vector3 scale) const;
    float ScaledHalfSegment(Vector3 scale) const;  // half the distance between the caps' centres

    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace tb

#include "game/core/QuaternionHelper.h"

namespace tb::game {

Quaternion QuaternionHelper::CreateFromAxisAngle(Vector3 axis, float angle) {
    float half = angle * 0.5f;
    float s = Mathf::Sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, Mathf::Cos(half)};
}

Quaternion QuaternionHelper::LookAt(Vector3 sourcePoint, Vector3 destPoint) {
    Vector3 d = (destPoint - sourcePoint).normalized();
    // With no direction there is nothing to turn to; the quarter-turn formula below would
    // give a quaternion of length 0.707 that is no rotation at all.
    if (d == Vector3::zero()) return Quaternion::identity();
    float k = Vector3::Dot(Vector3::forward(), d);
    if (Mathf::Abs(k + 1.0f) < 0.000001f) return CreateFromAxisAngle(Vector3::up(), Mathf::PI);
    if (Mathf::Abs(k - 1.0f) < 0.000001f) return Quaternion::identity();
    float angle = Mathf::Acos(k);
    Vector3 axis = Vector3::Cross(Vector3::forward(), d).normalized();
    return CreateFromAxisAngle(axis, angle);
}

}  // namespace tb::game

#pragma once
#include "platform/core/Quaternion.h"

namespace tb::game {

// Rotations built from an axis and an angle in radians, and the rotation that looks
// from one point at another.
class QuaternionHelper {
public:
    // (axis × sin(angle / 2), cos(angle / 2)). The axis is used as given: a unit axis
    // gives a unit rotation.
    static Quaternion CreateFromAxisAngle(Vector3 axis, float angle);
    // The rotation that turns forward (0, 0, 1) towards destPoint − sourcePoint: a half
    // turn about up when that points straight back, the identity when it points straight
    // ahead or when the two points coincide.
    static Quaternion LookAt(Vector3 sourcePoint, Vector3 destPoint);
    // The part of q that turns about the vertical axis: x and z zeroed, normalised (the
    // identity when nothing is left). Models that face the camera upright use it.
    static Quaternion YawOnly(Quaternion q) { return Quaternion::Normalize({0.0f, q.y, 0.0f, q.w}); }
};

}  // namespace tb::game

#pragma once
// Internal to the physics module: conversions between the engine's types and Bullet's.
// The engine's rotations and cross products use the same formulas as Bullet's, so
// values pass through unchanged; only the names differ.
#include <btBulletDynamicsCommon.h>

#include <cstring>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace tb::bullet {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }

// Bit for bit (the fourth, unused lane of a btVector3 is left out): a value written
// again as it was changes nothing in Bullet's tree.
inline bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0;
}

// What a Bullet object's user pointer is: one collider standing alone, or a rigid body
// with its solid colliders.
enum ObjectKind : int { kStandaloneCollider = 1, kBody = 2 };

}  // namespace tb::bullet

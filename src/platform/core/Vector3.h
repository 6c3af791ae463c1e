/*
 * The three-dimensional value type for positions, directions and scales. Its operators return new
 * values, and the geometric helpers are built from Dot, Cross and sqrMagnitude. Helpers that
 * divide by a length first handle vectors too short to have a direction, and angles are in
 * degrees.
 */
#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Mathf.h"
#include "platform/core/Vector2.h"

namespace tb {

// Three floats in the engine's left-handed world: x right, y up, z forward.
struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Implicit, so a Vector2 can be passed wherever a Vector3 is expected, with z at 0. The way
    // back is explicit because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    explicit Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    glm::vec3 glm() const { return {x, y, z}; }
    explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // There is no range check: every index other than 0 and 1 means z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        // Lengths up to 1e-5 give zero instead of a division by almost nothing, so the result is
        // either of unit length or zero.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float x_, float y_, float z_) { x = x_, y = y_, z = z_; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: right cross up is forward, and up cross right is
    // back. Parallel vectors give zero.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // The last step lands on the target exactly. From zero towards (0, 6, 8) with a maxDelta
        // of 5, the distance is 10 and the step ends at (0, 3, 4).
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
        return v;
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)}; }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sq = onNormal.sqrMagnitude();
        if (sq < Mathf::Epsilon) return zero();
        // Dividing by the squared length means onNormal need not be of unit length. Projecting (3,
        // 4, 0) on (2, 0, 0) gives 6 / 4 = 1.5 times onNormal, which is (3, 0, 0).
        return onNormal * (Dot(v, onNormal) / sq);
    }
    // With a normal of almost no length, Project returns zero and v comes back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // Here the normal must be of unit length, as nothing divides by it. (1, -1, 0) on the normal
    // (0, 1, 0) has a dot product of -1 and becomes (1, 1, 0); a normal twice as long would give
    // (1, 7, 0).
    static Vector3 Reflect(Vector3 dir, Vector3 normal) { return dir - normal * (2.0f * Dot(normal, dir)); }
    // Unsigned angle in degrees, 0 to 180.
    static float Angle(Vector3 from, Vector3 to) {
        float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        // A vector with no length has no direction, so the angle counts as 0.
        if (denom < 1e-15f) return 0.0f;
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle from `from` to `to`, positive when turning clockwise seen from the tip of `axis`
    // (the left-handed sense: +90 about up turns forward into right).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        float a = Angle(from, to);
        // Forward cross right is up, so that turn about up keeps its sign. A product of exactly 0
        // counts as positive: opposite vectors give +180, never -180.
        return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
    }

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    // Compares the components exactly, so a result that went through rounding may differ from the
    // value expected.
    bool operator==(const Vector3& o) const = default;
};

inline Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace tb

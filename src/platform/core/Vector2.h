/*
 * A small value type for two-dimensional arithmetic. The operators return new values and the
 * compound forms assign their results, while the length helpers build on sqrMagnitude and guard
 * their divisions against vectors of almost no length.
 */
#pragma once
#include <glm/vec2.hpp>

#include "platform/core/Mathf.h"

namespace tb {

// Two floats: joystick axes, canvas positions, screen pixels (origin bottom left).
struct Vector2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    explicit Vector2(const glm::vec2& v) : x(v.x), y(v.y) {}
    glm::vec2 glm() const { return {x, y}; }

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float m = magnitude();
        // Vectors of length 1e-5 or less become zero, which avoids dividing by nothing. (3, 4) has
        // length 5 and gives (0.6, 0.8).
        return m > 1e-5f ? Vector2{x / m, y / m} : zero();
    }
    void Normalize() { *this = normalized(); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.sqrMagnitude();
        // Comparing squares saves the root for vectors already short enough. (6, 8) limited to 5
        // has 100 > 25 and becomes (3, 4).
        if (sq > maxLength * maxLength) return v.normalized() * maxLength;
        return v;
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        // Returning the target itself prevents overshoot and rounding drift, so callers can test
        // for arrival with ==. The zero test matters when maxDelta is negative, where the division
        // below would otherwise be by zero.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    static float Angle(Vector2 from, Vector2 to);
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    // Exact comparison; use Approximately-style checks where rounding matters.
    bool operator==(const Vector2& o) const = default;
};

inline Vector2 operator*(float s, Vector2 v) { return v * s; }

inline float Vector2::Angle(Vector2 from, Vector2 to) {
    // One root of the product replaces two separate lengths. For (1, 0) and (0, 2) it is 2, the
    // dot product is 0 and the angle is 90 degrees.
    float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio of parallel vectors just past 1, where the arc cosine is not a
    // number; hence the clamp. The result has no sign.
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

}  // namespace tb

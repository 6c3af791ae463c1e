#include "game/core/KelMath.h"

#include <cmath>
#include <limits>

namespace tb::game {
namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// First time in [0, 1] at which rel + move × t comes within `reach` of the origin, or a
// negative value when it does not within the step. Already within reach is time 0.
float FirstTouch(float relSq, float relDotMove, float moveSq, float reach) {
    float c = relSq - reach * reach;
    if (c <= 0.0f) return 0.0f;
    if (relDotMove >= 0.0f || moveSq == 0.0f) return -1.0f;  // moving apart or standing still
    float disc = relDotMove * relDotMove - moveSq * c;
    if (disc < 0.0f) return -1.0f;
    float t = (-relDotMove - Mathf::Sqrt(disc)) / moveSq;
    return t <= 1.0f ? t : -1.0f;
}

}  // namespace

float KelMath::GetAngle(float dx, float dy, bool upIsZero) {
    float angle;
    if (dx == 0.0f) {
        angle = dy > 0.0f ? 90.0f : 270.0f;
    } else {
        angle = Mathf::Atan(dy / dx) * Mathf::Rad2Deg;
        if (dx < 0.0f) angle += 180.0f;
        if (dy < 0.0f && dx >= 0.0f) angle += 360.0f;
    }
    return upIsZero ? 90.0f - angle : angle;
}

float KelMath::FixAngle(float angle) {
    // Subtracting 360 at a time would never end for huge or infinite angles. The
    // remainder is exact, so ordinary angles come out as that loop would leave them.
    if (!std::isfinite(angle)) return std::numeric_limits<float>::quiet_NaN();
    angle = std::fmod(angle, 360.0f);
    while (angle > 180.0f) angle -= 360.0f;
    while (angle <= -180.0f) angle += 360.0f;
    return angle;
}

Vector3 KelMath::Perpendicular(Vector3 v) { return RotateVector(Vector3{v.x, 0.0f, v.z}, 90.0f); }

Vector2 KelMath::Perpendicular(Vector2 v) { return {-v.y, v.x}; }

float KelMath::ProgressInterval(float value, float from, float to) { return Mathf::InverseLerp(from, to, value); }

float KelMath::GetAngleY(Vector3 v) { return GetAngle(v.z, v.x, false); }

Vector2 KelMath::RotateVector(Vector2 v, float degrees) {
    float c = Cos(degrees), s = Sin(degrees);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector3 KelMath::RotateVector(Vector3 v, float degrees) {
    float c = Cos(degrees), s = Sin(degrees);
    return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}

float KelMath::Sin(float degrees) { return Mathf::Sin(degrees * Mathf::Deg2Rad); }
float KelMath::Cos(float degrees) { return Mathf::Cos(degrees * Mathf::Deg2Rad); }

Vector3 KelMath::ReflectVector(Vector3 v, Vector3 normal) { return Vector3::Reflect(v, normal); }

HitVector KelMath::FindIntersection(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2) {
    Vector2 da = a2 - a1, db = b2 - b1;
    float denom = Cross(da, db);
    if (denom == 0.0f) return {};
    Vector2 ab = b1 - a1;
    float t = Cross(ab, db) / denom;
    float u = Cross(ab, da) / denom;
    HitVector hit;
    hit.inside = t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
    hit.time = t;
    hit.position = a1 + da * t;
    return hit;
}

float KelMath::PolygonArea(std::span<const Vector2> points) {
    float twice = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) twice += Cross(points[i], points[(i + 1) % points.size()]);
    return Mathf::Abs(twice) * 0.5f;
}

Vector3 KelMath::ClosestPointonLine(Vector3 a, Vector3 b, Vector3 point) {
    Vector3 ab = b - a;
    float lengthSq = ab.sqrMagnitude();
    if (lengthSq == 0.0f) return a;
    float t = Mathf::Clamp01(Vector3::Dot(point - a, ab) / lengthSq);
    return a + ab * t;
}

HitVector KelMath::DynamicCircleStaticCircleCollision(Vector2 pos, Vector2 move, float radius, Vector2 staticPos,
                                                      float staticRadius) {
    Vector2 rel = pos - staticPos;
    float t = FirstTouch(rel.sqrMagnitude(), Vector2::Dot(rel, move), move.sqrMagnitude(), radius + staticRadius);
    if (t < 0.0f) return {};
    HitVector hit;
    hit.inside = true;
    hit.time = t;
    hit.position = pos + move * t;
    return hit;
}

PosDir KelMath::BallCollidePole(PosDir ball, float ballRadius, PolePos pole) {
    // Work across the pole: drop the components along its axis.
    auto across = [&](Vector3 v) { return v - pole.axis * Vector3::Dot(v, pole.axis); };
    Vector3 rel = across(ball.pos - pole.pos);
    Vector3 move = across(ball.dir);
    float t = FirstTouch(rel.sqrMagnitude(), Vector3::Dot(rel, move), move.sqrMagnitude(), pole.radius + ballRadius);
    if (t < 0.0f) return ball;
    Vector3 contact = ball.pos + ball.dir * t;
    float along = Vector3::Dot(contact - pole.pos, pole.axis);
    if (along < 0.0f || along > pole.height) return ball;
    Vector3 normal = (rel + move * t).normalized();
    // A ball that overlaps the pole already but moves away from it is left to go.
    if (Vector3::Dot(ball.dir, normal) >= 0.0f) return ball;
    PosDir out(contact, ReflectVector(ball.dir, normal));
    out.didCollide = true;
    return out;
}

}  // namespace tb::game

#pragma once
#include <span>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace tb::game {

// A ball's position and its movement over one step, and whether a collision helper
// changed them.
struct PosDir {
    Vector3 pos;
    Vector3 dir;
    bool didCollide = false;

    PosDir(Vector3 pos_, Vector3 dir_) : pos(pos_), dir(dir_) {}
};

// An upright cylinder: its base centre, its (unit) axis, its height along the axis and
// its radius.
struct PolePos {
    Vector3 pos;
    Vector3 axis;
    float height;
    float radius;

    PolePos(Vector3 pos_, Vector3 axis_, float height_, float radius_)
        : pos(pos_), axis(axis_), height(height_), radius(radius_) {}
};

// Result of a two-dimensional intersection test: whether it hit, when (as a share of the
// movement or of the first segment) and where.
struct HitVector {
    bool inside = false;
    float time = 0.0f;
    Vector2 position;
};

// Has no members: the helpers live in KelMath.
class Math {};

// Angle and collision helpers. Angles are in degrees.
class KelMath {
public:
    // Direction of (dx, dy), counter-clockwise from the positive x axis, in [0, 360).
    // With `upIsZero`, 90 minus that: up is 0 and angles grow clockwise (down to just
    // above -270). (0, 0) counts as pointing down.
    static float GetAngle(float dx, float dy, bool upIsZero = false);
    // The same angle in (-180, 180]. Not finite in, NaN out.
    static float FixAngle(float angle);
    // v's horizontal part turned a quarter turn about the vertical axis: (-z, 0, x) up to
    // the rounding of cos 90° in single precision.
    static Vector3 Perpendicular(Vector3 v);
    // v turned a quarter turn counter-clockwise: (-y, x).
    static Vector2 Perpendicular(Vector2 v);

    // How far `value` has come from `from` to `to`, clamped to [0, 1]; 0 when they are equal.
    static float ProgressInterval(float value, float from, float to);
    // The heading of v about the vertical axis: 0 along forward (+z), 90 along right (+x),
    // as Euler angle y would turn forward onto v.
    static float GetAngleY(Vector3 v);
    // v turned counter-clockwise by `degrees`.
    static Vector2 RotateVector(Vector2 v, float degrees);
    // v's x and z turned by `degrees` in the same sense as the 2D form on (x, z); y kept.
    static Vector3 RotateVector(Vector3 v, float degrees);
    static float Sin(float degrees);
    static float Cos(float degrees);
    // v mirrored off a surface with the unit normal `normal`.
    static Vector3 ReflectVector(Vector3 v, Vector3 normal);
    // Segments a1-a2 and b1-b2: `position` is where their lines cross, `time` how far
    // along a1-a2 (0 to 1 on the segment), `inside` whether both segments contain it.
    // Parallel segments give an empty result.
    static HitVector FindIntersection(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2);
    // Area enclosed by a simple polygon, whichever way round its points go.
    static float PolygonArea(std::span<const Vector2> points);
    // The point of segment a-b nearest to `point`.
    static Vector3 ClosestPointonLine(Vector3 a, Vector3 b, Vector3 point);
    // A circle at `pos` moving by `move` over one step against a circle that stands
    // still: `inside` when they touch within the step, `time` the share of the step at
    // first touch, `position` the moving centre then. Circles that overlap already touch
    // at time 0.
    static HitVector DynamicCircleStaticCircleCollision(Vector2 pos, Vector2 move, float radius, Vector2 staticPos,
                                                        float staticRadius);
    // A ball moving by `ball.dir` over one step against a pole. On contact within the
    // pole's height the ball stops at the contact point, its movement is mirrored off
    // the pole's surface and `didCollide` is set; otherwise the ball comes back unchanged.
    static PosDir BallCollidePole(PosDir ball, float ballRadius, PolePos pole);
};

}  // namespace tb::game

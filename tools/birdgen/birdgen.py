#!/usr/bin/env python3
"""Makes the bird's meshes (OBJ) and feather patterns (PNG); standard library only.

    birdgen.py            write assets/Meshes/Bird/*.obj and assets/Textures/Bird/*.png
    birdgen.py --check    fail if a committed file differs from a fresh one

The clinging bird looks along +z (its beak pokes the wall half a unit ahead), y up; the
camera sees its back. Shapes are built in the engine's left-handed space and written
as OBJ the way modelling tools write it (x mirrored, faces counter-clockwise), so that
the engine's OBJ reader turns them back exactly.

- Body: one smooth surface for body and head (a smooth union of an ellipsoid and a
  sphere), with the sphere's texture layout (u round y from +x towards +z, v up). The
  head is a true sphere above the neck, so the features of the Head object of the
  template stay on it when the head turns or tilts about its centre.
- ClimberBody: Body with a beak as a second submesh, for the earlier climber, whose
  second material slot is the beak.
- Feather: a rounded teardrop, flat and gently curved; wings, tail and tuft.
- Body.png paints the belly and the back's feathers on Body.obj; Ball.png wraps the engine's Sphere
  as the rolled-up bird. Patterns are drawn from surface positions with soft edges.

Nothing is random: two runs write identical bytes.
"""

import argparse
import math
import os
import sys

# The shared PNG writer of the asset tools.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
import committed  # noqa: E402
import pngfile  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

# The palette (sRGB bytes). The wings, tail and tuft (assets/Materials/Bird/FeatherDark)
# share FEATHER_DARK.
FEATHER = (255, 181, 36)
FEATHER_DARK = (242, 112, 42)
BELLY = (255, 244, 220)

# The body and head of the template (the Head object sits at HEAD_CENTER).
BODY_CENTER, BODY_RADII = (0.0, -0.08, 0.04), (0.32, 0.31, 0.29)
HEAD_CENTER, HEAD_RADIUS = (0.0, 0.25, 0.1), 0.3
NECK_BLEND = 0.08
# Rays from here meet the surface once: the shape is star-shaped about it.
STAR_CENTER = (0.0, 0.08, 0.07)


# ---- small vector helpers

def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def scale(a, k):
    return tuple(x * k for x in a)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalize(v):
    length = math.sqrt(dot(v, v))
    return scale(v, 1.0 / length) if length > 0 else v


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3.0 - 2.0 * t)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def angle(a, b):
    """Degrees between two unit vectors."""
    return math.degrees(math.acos(max(-1.0, min(1.0, dot(a, b)))))


def sphere_direction(u, v):
    """The engine's Sphere primitive: u round y from +x towards +z, v from bottom to top."""
    theta, phi = math.pi * (1.0 - v), 2.0 * math.pi * u
    return (math.sin(theta) * math.cos(phi), math.cos(theta), math.sin(theta) * math.sin(phi))


# ---- files

def png(width, height, rows):
    """PNG bytes of 8-bit RGB rows (top row first)."""
    return pngfile.png(width, height, rows, alpha=False)


def obj(name, vertices, normals, uvs, triangles, groups=None):
    """OBJ text of an engine-space mesh whose triangles are wound as the engine's fronts.
    `groups`, when given, names the material group ("usemtl") of each run of triangles:
    (name, count) pairs in order, each group a submesh of its own in the engine."""
    lines = ["# " + name + ", made by tools/birdgen/birdgen.py"]
    lines += ["v %.4f %.4f %.4f" % (-p[0], p[1], p[2]) for p in vertices]
    lines += ["vn %.4f %.4f %.4f" % (-n[0], n[1], n[2]) for n in normals]
    lines += ["vt %.4f %.4f" % t for t in uvs]
    # Mirroring x turns the winding over; the reader turns it back.
    faces = ["f %d/%d/%d %d/%d/%d %d/%d/%d" % (a, a, a, b, b, b, c, c, c)
             for a, b, c in ((t[0] + 1, t[1] + 1, t[2] + 1) for t in triangles)]
    start = 0
    for group, count in groups or [(None, len(faces))]:
        if group:
            lines.append("usemtl " + group)
        lines += faces[start:start + count]
        start += count
    return ("\n".join(lines) + "\n").encode()


def grid_triangles(columns, rows):
    """Two triangles per cell of a (columns + 1) x (rows + 1) grid, as the engine's Sphere."""
    stride = columns + 1
    tris = []
    for r in range(rows):
        for c in range(columns):
            i = r * stride + c
            tris += [(i, i + 1, i + stride + 1), (i, i + stride + 1, i + stride)]
    return tris


# ---- the body and head

def sd_ellipsoid(p, center, radii):
    q = [(p[i] - center[i]) / radii[i] for i in range(3)]
    return (math.sqrt(dot(q, q)) - 1.0) * min(radii)


def sd_sphere(p, center, radius):
    d = sub(p, center)
    return math.sqrt(dot(d, d)) - radius


def body_distance(p):
    a = sd_ellipsoid(p, BODY_CENTER, BODY_RADII)
    b = sd_sphere(p, HEAD_CENTER, HEAD_RADIUS)
    h = max(NECK_BLEND - abs(a - b), 0.0) / NECK_BLEND
    return min(a, b) - h * h * NECK_BLEND * 0.25


def body_surface(direction):
    """Where the ray from STAR_CENTER along `direction` leaves the body."""
    inside, outside = 0.0, 1.0
    for _ in range(32):
        t = 0.5 * (inside + outside)
        if body_distance(add(STAR_CENTER, scale(direction, t))) < 0.0:
            inside = t
        else:
            outside = t
    return add(STAR_CENTER, scale(direction, inside))


def body_normal(p):
    e = 1e-4
    g = []
    for i in range(3):
        a, b = list(p), list(p)
        a[i] += e
        b[i] -= e
        g.append(body_distance(a) - body_distance(b))
    return normalize(g)


def body_surface_grid(columns=48, rows=32):
    vertices, normals, uvs = [], [], []
    for r in range(rows + 1):
        for c in range(columns + 1):
            u, v = c / columns, r / rows
            p = body_surface(sphere_direction(u, v))
            vertices.append(p)
            normals.append(body_normal(p))
            uvs.append((u, v))
    return vertices, normals, uvs, grid_triangles(columns, rows)


def body_mesh():
    return obj("Body", *body_surface_grid())


# The earlier climber's beak: a small ellipsoid on the face, its tip towards the wall.
BEAK_CENTER, BEAK_RADII = (0.0, 0.1, 0.38), (0.09, 0.09, 0.15)


def beak_grid(columns=16, rows=12):
    vertices, normals, uvs = [], [], []
    for r in range(rows + 1):
        for c in range(columns + 1):
            u, v = c / columns, r / rows
            d = sphere_direction(u, v)
            vertices.append(add(BEAK_CENTER, tuple(d[i] * BEAK_RADII[i] for i in range(3))))
            normals.append(normalize(tuple(d[i] / BEAK_RADII[i] for i in range(3))))
            uvs.append((u, v))
    return vertices, normals, uvs, grid_triangles(columns, rows)


def climber_body_mesh():
    """The earlier climber's body with its beak as the second submesh: the climber swaps the
    material of that slot to show or hide the beak (the tower's bird carries its beak as an
    object of its own)."""
    body, beak = body_surface_grid(), beak_grid()
    offset = len(body[0])
    triangles = body[3] + [tuple(i + offset for i in t) for t in beak[3]]
    return obj("ClimberBody", body[0] + beak[0], body[1] + beak[1], body[2] + beak[2], triangles,
               [("Body", len(body[3])), ("Beak", len(beak[3]))])


BELLY_AXIS = normalize((0.0, -0.3, 1.0))
BACK_FEATHERS = [(0.0, -0.02), (-0.075, -0.1), (0.075, -0.1), (0.0, -0.18)]


def around(p, center, axis, up):
    """Angle (radians) of p round an axis through `center`, 0 towards `up`."""
    d = sub(p, center)
    side = normalize(cross(axis, up))
    return math.atan2(dot(d, side), dot(d, normalize(up)))


def body_pattern(p):
    """A cream belly towards the wall with a feathery rim, and feather edges on the back."""
    color = FEATHER
    to_body = normalize(sub(p, BODY_CENTER))
    fringe = 3.0 * math.cos(9.0 * around(p, BODY_CENTER, BELLY_AXIS, (0.0, -1.0, 0.0)))
    belly = 1.0 - smoothstep(62.0 + fringe - 2.0, 62.0 + fringe + 2.0, angle(to_body, BELLY_AXIS))
    belly *= 1.0 - smoothstep(0.06, 0.1, p[1])
    color = mix(color, BELLY, belly)
    # Feather edges on the back, overlapping like scales: the lower rim of each.
    for cx, cy in BACK_FEATHERS:
        if p[2] > 0.0:
            break
        d = math.hypot(p[0] - cx, p[1] - cy)
        rim = (1.0 - smoothstep(0.009, 0.016, abs(d - 0.065))) * smoothstep(cy - 0.005, cy - 0.03, p[1])
        color = mix(color, FEATHER_DARK, rim * 0.7)
    return color


def body_texture(width=512, height=256):
    rows = []
    for r in range(height):
        row = []
        v = 1.0 - (r + 0.5) / height
        for c in range(width):
            p = body_surface(sphere_direction((c + 0.5) / width, v))
            row.extend(int(round(x)) for x in body_pattern(p))
        rows.append(row)
    return png(width, height, rows)


# ---- the ball: the engine's Sphere, rolling about x

BALL_WINGS = [(-1.0, 0.0, 0.0), (1.0, 0.0, 0.0)]


def ball_pattern(n):
    """The rolled-up bird: wings wrapped round both sides, a stripe down its back."""
    color = FEATHER
    for axis in BALL_WINGS:
        tips = 5.0 * abs(math.cos(3.0 * around(n, (0.0, 0.0, 0.0), axis, (0.0, 1.0, 0.0))))
        color = mix(color, FEATHER_DARK, 1.0 - smoothstep(47.5 + tips, 52.5 + tips, angle(n, axis)))
    spine = (1.0 - smoothstep(0.07, 0.11, abs(n[0]))) * smoothstep(0.1, 0.3, -n[2] + 0.4 * n[1])
    return mix(color, FEATHER_DARK, spine)


def ball_texture(width=256, height=128):
    """3 x 3 samples a pixel: the patterns' rims stay soft where the map is squeezed at the poles."""
    rows = []
    steps = (1.0 / 6.0, 0.5, 5.0 / 6.0)
    for r in range(height):
        row = []
        for c in range(width):
            acc = (0.0, 0.0, 0.0)
            for sy in steps:
                for sx in steps:
                    acc = add(acc, ball_pattern(sphere_direction((c + sx) / width, 1.0 - (r + sy) / height)))
            row.extend(int(round(x / 9.0)) for x in acc)
        rows.append(row)
    return png(width, height, rows)


# ---- a feather: a rounded teardrop, 1 long (y from -0.5 at the tip to 0.5), 0.5 wide
# (x), 0.2 thick (z), its tip bent towards +z

def feather_point(u, v):
    theta, phi = math.pi * (1.0 - v), 2.0 * math.pi * u
    y = 0.5 * math.cos(theta)  # v = 1 at the round end (+y)
    taper = 0.35 + 0.65 * math.sqrt(max(0.0, (1.0 + math.cos(theta)) / 2.0))
    x = math.sin(theta) * math.cos(phi) * 0.25 * taper
    z = math.sin(theta) * math.sin(phi) * 0.1 * taper
    z += 0.12 * (0.5 - y) ** 2  # the tip curls
    return (x, y, z)


def feather_mesh(columns=24, rows=16):
    vertices, uvs = [], []
    for r in range(rows + 1):
        for c in range(columns + 1):
            u, v = c / columns, r / rows
            vertices.append(feather_point(u, v))
            uvs.append((u, v))
    normals = []
    e = 1e-3
    for r in range(rows + 1):
        for c in range(columns + 1):
            u, v = c / columns, r / rows
            du = sub(feather_point(u + e, v), feather_point(u - e, v))
            dv = sub(feather_point(u, min(v + e, 1.0)), feather_point(u, max(v - e, 0.0)))
            n = cross(dv, du)
            if dot(n, n) < 1e-14:  # the poles: straight along the axis
                n = (0.0, 1.0 if v > 0.5 else -1.0, 0.0)
            normals.append(normalize(n))
    return obj("Feather", vertices, normals, uvs, grid_triangles(columns, rows))


FILES = {
    os.path.join("assets", "Meshes", "Bird", "Body.obj"): body_mesh,
    os.path.join("assets", "Meshes", "Bird", "ClimberBody.obj"): climber_body_mesh,
    os.path.join("assets", "Meshes", "Bird", "Feather.obj"): feather_mesh,
    os.path.join("assets", "Textures", "Bird", "Body.png"): body_texture,
    os.path.join("assets", "Textures", "Bird", "Ball.png"): ball_texture,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    outputs = {os.path.join(ROOT, relative): make() for relative, make in FILES.items()}
    return committed.remake(outputs, args.check, "stale bird files (run tools/birdgen/birdgen.py)", ROOT)


if __name__ == "__main__":
    sys.exit(main())

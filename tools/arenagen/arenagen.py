#!/usr/bin/env python3
"""Makes the arena's look: the cute enemy's jelly body (OBJ) and its skin (PNG), and the
animation clips and controllers of the fighter and the cute enemy; standard library only.

    arenagen.py            write the files below
    arenagen.py --check    fail if a committed file differs from a fresh one

The jelly stands on the ground (y = 0 at its bottom, 1 high, 1 wide) and looks along +z,
with the sphere's texture layout (u round y from +x towards +z, v up), so that its skin
is painted from the same (u, v) the mesh is built from.

The clips pose the templates' parts by path (assets/CuteEnemy.json and
assets/Arena/ArenaFighter.json name them); every clip of a model keys the same
transforms, so that no state leaves another's pose behind. Poses are written as small
tables of keys against a rest pose.

Nothing is random: two runs write identical bytes.
"""

import argparse
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "pylib"))
sys.path.insert(0, os.path.join(HERE, "..", "birdgen"))
import committed  # noqa: E402
from animclips import Pose, as_json, back_to, controller, param, squash, v3, when  # noqa: E402
from birdgen import cross, grid_triangles, mix, normalize, obj, png, smoothstep, sub  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# ---- the jelly: a gumdrop, widest a third of the way up, with a soft point on top

JELLY_TOP_CURL = 0.06  # how far the point leans back (-z)


def jelly_point(u, v):
    """The surface at (u, v): u round the vertical axis from +x towards +z, v bottom to top."""
    t = v
    phi = 2.0 * math.pi * u
    # Height: a flattened bottom, a rounded shoulder and a small point.
    y = 0.88 * (1.0 - math.cos(math.pi * t)) / 2.0
    y += 0.12 * smoothstep(0.75, 1.0, t) ** 2
    # Radius: full low down, narrowing towards the point.
    s = math.sin(math.pi * t)
    r = 0.5 * (s ** 0.55) * (1.0 + 0.1 * (1.0 - t) ** 2) * (1.0 - 0.35 * smoothstep(0.55, 1.0, t))
    z_shift = -JELLY_TOP_CURL * smoothstep(0.7, 1.0, t) ** 2
    return (r * math.cos(phi), y, r * math.sin(phi) + z_shift)


def jelly_normal(u, v):
    e = 1e-4
    if v < e:
        return (0.0, -1.0, 0.0)
    if v > 1.0 - e:
        return (0.0, 1.0, 0.0)
    du = sub(jelly_point(u + e, v), jelly_point(u - e, v))
    dv = sub(jelly_point(u, min(v + e, 1.0)), jelly_point(u, max(v - e, 0.0)))
    n = cross(dv, du)
    return normalize(n) if math.sqrt(sum(x * x for x in n)) > 1e-12 else (0.0, 1.0 if v > 0.5 else -1.0, 0.0)


def jelly_mesh(columns=40, rows=24):
    vertices, normals, uvs = [], [], []
    for r in range(rows + 1):
        for c in range(columns + 1):
            u, v = c / columns, r / rows
            vertices.append(jelly_point(u, v))
            normals.append(jelly_normal(u, v))
            uvs.append((u, v))
    return obj("Jelly", vertices, normals, uvs, grid_triangles(columns, rows)).replace(
        b"tools/birdgen/birdgen.py", b"tools/arenagen/arenagen.py")


# The skin's palette (sRGB bytes): a lilac jelly with a pale belly towards the fighter.
JELLY = (168, 120, 240)
JELLY_DEEP = (118, 78, 206)
JELLY_BELLY = (236, 222, 255)
JELLY_SPOT = (140, 96, 226)
# Spots on the back: (u, v, radius in v units).
SPOTS = [(0.70, 0.50, 0.07), (0.80, 0.36, 0.05), (0.62, 0.30, 0.045), (0.86, 0.58, 0.04), (0.74, 0.70, 0.035)]


def jelly_pattern(u, v):
    # Deeper towards the ground, lighter towards the top: the jelly reads round.
    color = mix(JELLY_DEEP, JELLY, smoothstep(0.02, 0.45, v))
    color = mix(color, (196, 160, 255), smoothstep(0.6, 0.95, v) * 0.5)
    # The belly: a soft oval on the front (u = 0.25 faces +z).
    du = (u - 0.25) * 2.0 * math.pi
    dv = (v - 0.33) / 0.2
    belly = 1.0 - smoothstep(0.8, 1.05, math.hypot(du / 0.95, dv))
    color = mix(color, JELLY_BELLY, belly * 0.85)
    for su, sv, sr in SPOTS:
        d = math.hypot((u - su) * 2.0 * math.pi * 0.45, v - sv)
        color = mix(color, JELLY_SPOT, 1.0 - smoothstep(sr * 0.8, sr, d))
    return color


def jelly_texture(width=256, height=128):
    rows = []
    for r in range(height):
        row = []
        v = 1.0 - (r + 0.5) / height
        for c in range(width):
            row.extend(int(round(x)) for x in jelly_pattern((c + 0.5) / width, v))
        rows.append(row)
    return png(width, height, rows)


# ---- the cute enemy (assets/CuteEnemy.json): Heading/Model holds the jelly's parts

E = "Heading/Model"
ENEMY = Pose([
    (E, "localPosition", v3(0, 0, 0)),
    (E, "localEulerAngles", v3(0, 0, 0)),
    (E, "localScale", v3(1, 1, 1)),
    (E + "/Face", "localScale", v3(1, 1, 1)),
    (E + "/Face/EyeR", "localScale", v3(1, 1, 1)),
    (E + "/Face/EyeL", "localScale", v3(1, 1, 1)),
    (E + "/Face/Mouth", "localScale", v3(0.09, 0.05, 0.04)),
    (E + "/Sprout", "localEulerAngles", v3(-10, 0, 0)),
    (E + "/FootR", "localPosition", v3(0.16, 0.03, 0.16)),
    (E + "/FootL", "localPosition", v3(-0.16, 0.03, 0.16)),
])
ENEMY_BROWS = E + "/Face/Brows"


def blink(at, length=0.12):
    return [(0.0, None), (at, None), (at + length / 2.0, v3(1, 0.1, 1)), (at + length, None)]


def enemy_clips():
    idle = ENEMY.clip(1.2, True, {
        (E, "localScale"): [(0.0, None), (0.3, squash(0.95)), (0.6, None), (0.9, squash(0.95)), (1.2, None)],
        (E + "/Sprout", "localEulerAngles"): [(0.0, v3(-10, 0, 8)), (0.6, v3(-10, 0, -8)), (1.2, v3(-10, 0, 8))],
        (E + "/Face/EyeR", "localScale"): blink(0.95),
        (E + "/Face/EyeL", "localScale"): blink(0.95),
    })
    # A hop every half second: squash on landing, stretch on take-off, a lean into the walk.
    hop = [(0.0, squash(0.84)), (0.1, squash(1.12)), (0.25, squash(1.03)), (0.4, squash(1.08)), (0.5, squash(0.84))]
    walk = ENEMY.clip(0.5, True, {
        (E, "localPosition"): [(0.0, v3(0, 0, 0)), (0.1, v3(0, 0.08, 0)), (0.25, v3(0, 0.2, 0)),
                               (0.4, v3(0, 0.07, 0)), (0.5, v3(0, 0, 0))],
        (E, "localEulerAngles"): [(0.0, v3(4, 0, 0)), (0.25, v3(10, 0, 0)), (0.5, v3(4, 0, 0))],
        (E, "localScale"): hop,
        (E + "/Sprout", "localEulerAngles"): [(0.0, v3(10, 0, 0)), (0.25, v3(-35, 0, 0)), (0.5, v3(10, 0, 0))],
        (E + "/FootR", "localPosition"): [(0.0, None), (0.25, v3(0.16, 0.08, 0.24)), (0.5, None)],
        (E + "/FootL", "localPosition"): [(0.0, None), (0.25, v3(-0.16, 0.08, 0.24)), (0.5, None)],
    })
    # The wind-up, while the attack marker pulses: it puffs up, leans back and trembles,
    # frowning, mouth wide: a strike is coming.
    shake = [(0.0, v3(0, 0, -0.06)), (0.05, v3(0.025, 0, -0.06)), (0.1, v3(-0.025, 0, -0.06)),
             (0.15, v3(0.025, 0, -0.06)), (0.2, v3(-0.025, 0, -0.06)), (0.25, v3(0.025, 0, -0.06)),
             (0.3, v3(0, 0, -0.06))]
    windup = ENEMY.clip(0.3, True, {
        (E, "localPosition"): shake,
        (E, "localEulerAngles"): [(0.0, v3(-14, 0, 0))],
        (E, "localScale"): [(0.0, v3(1.12, 1.12, 1.12)), (0.15, v3(1.16, 1.1, 1.16)), (0.3, v3(1.12, 1.12, 1.12))],
        (E + "/Face/EyeR", "localScale"): [(0.0, v3(1.1, 0.75, 1))],
        (E + "/Face/EyeL", "localScale"): [(0.0, v3(1.1, 0.75, 1))],
        (E + "/Face/Mouth", "localScale"): [(0.0, v3(0.12, 0.1, 0.04)), (0.15, v3(0.13, 0.12, 0.04)),
                                           (0.3, v3(0.12, 0.1, 0.04))],
        (E + "/Sprout", "localEulerAngles"): [(0.0, v3(-40, 0, 0))],
    }, actives=[(ENEMY_BROWS, [(0.0, 1)])])
    # The strike: a lunge at the fighter; the sweep goes out at the lunge's furthest.
    attack = ENEMY.clip(0.5, False, {
        (E, "localPosition"): [(0.0, v3(0, 0, -0.06)), (0.12, v3(0, 0.12, 0.4)), (0.22, v3(0, 0, 0.3)),
                               (0.5, v3(0, 0, 0))],
        (E, "localEulerAngles"): [(0.0, v3(-14, 0, 0)), (0.12, v3(24, 0, 0)), (0.22, v3(12, 0, 0)), (0.5, v3(0, 0, 0))],
        (E, "localScale"): [(0.0, v3(1.12, 1.12, 1.12)), (0.12, v3(0.9, 1.05, 1.3)), (0.22, squash(0.85)),
                            (0.5, None)],
        (E + "/Face/Mouth", "localScale"): [(0.0, v3(0.12, 0.1, 0.04)), (0.12, v3(0.14, 0.13, 0.04)),
                                           (0.3, v3(0.09, 0.05, 0.04))],
        (E + "/Sprout", "localEulerAngles"): [(0.0, v3(-40, 0, 0)), (0.12, v3(30, 0, 0)), (0.5, None)],
    }, events=[(0.12, "DidAttack")], actives=[(ENEMY_BROWS, [(0.0, 1), (0.3, 0)])])
    # A blow: flattened, eyes squeezed shut, knocked back, then it wobbles back into shape.
    hit = ENEMY.clip(0.6, False, {
        (E, "localEulerAngles"): [(0.0, v3(0, 0, 0)), (0.06, v3(-20, 0, 0)), (0.3, v3(6, 0, 0)), (0.6, None)],
        (E, "localScale"): [(0.0, None), (0.06, squash(0.62)), (0.2, squash(1.18)), (0.34, squash(0.92)),
                            (0.46, squash(1.04)), (0.6, None)],
        (E + "/Face/EyeR", "localScale"): [(0.0, v3(1.2, 0.12, 1)), (0.4, v3(1.2, 0.12, 1)), (0.5, None)],
        (E + "/Face/EyeL", "localScale"): [(0.0, v3(1.2, 0.12, 1)), (0.4, v3(1.2, 0.12, 1)), (0.5, None)],
        (E + "/Face/Mouth", "localScale"): [(0.0, v3(0.11, 0.11, 0.04)), (0.4, v3(0.11, 0.11, 0.04)), (0.5, None)],
        (E + "/Sprout", "localEulerAngles"): [(0.0, None), (0.06, v3(50, 0, 0)), (0.3, v3(-30, 0, 0)), (0.6, None)],
    }, actives=[(ENEMY_BROWS, [(0.0, 0)])])
    # Dead: a last squash, eyes shut for good, the sprout wilts.
    dead = ENEMY.clip(0.5, False, {
        (E, "localScale"): [(0.0, None), (0.1, squash(0.7)), (0.3, squash(1.1)), (0.5, squash(0.9))],
        (E + "/Face/EyeR", "localScale"): [(0.0, v3(1.2, 0.12, 1))],
        (E + "/Face/EyeL", "localScale"): [(0.0, v3(1.2, 0.12, 1))],
        (E + "/Face/Mouth", "localScale"): [(0.0, v3(0.06, 0.06, 0.04))],
        (E + "/Sprout", "localEulerAngles"): [(0.0, None), (0.5, v3(75, 0, 0))],
    }, actives=[(ENEMY_BROWS, [(0.0, 0)])])
    return {"Idle": idle, "Walk": walk, "WindUp": windup, "Attack": attack, "Hit": hit, "Dead": dead}


def enemy_controller():
    # "Speed" is the walk's step along the heading, times 300 a physics step: about 6 at
    # the enemies' walking speed, 0 when they stand.
    walking, standing = when("Speed", "Greater", 0.5), when("Speed", "Less", 0.5)
    states = [
        {"name": "Idle", "clip": "Idle", "cycleOffsetParameter": "Offset",
         "transitions": [{"to": "Walk", "conditions": [walking], "duration": 0.15}]},
        {"name": "Walk", "clip": "Walk", "cycleOffsetParameter": "Offset",
         "transitions": [{"to": "Idle", "conditions": [standing], "duration": 0.15}]},
        {"name": "WindUp", "clip": "WindUp"},
        {"name": "Attack", "clip": "Attack", "transitions": [back_to("Idle")]},
        {"name": "Hit", "clip": "Hit", "transitions": [back_to("Idle")]},
        {"name": "Dead", "clip": "Dead"},
    ]
    any_state = [{"to": name, "conditions": [when(name)], "duration": d}
                 for name, d in (("Dead", 0.05), ("Hit", 0.04), ("Attack", 0.05), ("WindUp", 0.1))]
    parameters = [param("Offset", "Float"), param("Speed", "Float"), param("Turn", "Float"),
                  param("Point", "Float"), param("WindUp", "Trigger"), param("Attack", "Trigger"),
                  param("Hit", "Trigger"), param("Dead", "Trigger")]
    return controller("CuteEnemy", parameters, states, any_state, "Idle")


# ---- the fighter (assets/Arena/ArenaFighter.json): the bird with boxing gloves

F = "Rig/Model"
GUARD_R, GUARD_L = v3(-35, 10, 0), v3(-35, -10, 0)
ARM_R, ARM_L = v3(0.27, 0.0, 0.08), v3(-0.27, 0.0, 0.08)
FIGHTER = Pose([
    (F, "localPosition", v3(0, 0, 0)),
    (F, "localEulerAngles", v3(0, 0, 0)),
    (F, "localScale", v3(1, 1, 1)),
    (F + "/Head", "localEulerAngles", v3(0, 0, 0)),
    (F + "/Head/EyeR", "localScale", v3(1, 1, 1)),
    (F + "/Head/EyeL", "localScale", v3(1, 1, 1)),
    (F + "/Head/Band/Knot", "localEulerAngles", v3(20, 0, 0)),
    (F + "/ArmR", "localPosition", ARM_R),
    (F + "/ArmR", "localEulerAngles", GUARD_R),
    (F + "/ArmR", "localScale", v3(1, 1, 1)),
    (F + "/ArmL", "localPosition", ARM_L),
    (F + "/ArmL", "localEulerAngles", GUARD_L),
    (F + "/ArmL", "localScale", v3(1, 1, 1)),
    (F + "/FootR", "localPosition", v3(0.1, -0.33, 0.12)),
    (F + "/FootL", "localPosition", v3(-0.1, -0.33, 0.12)),
    (F + "/Tail", "localEulerAngles", v3(50, 0, 0)),
])


def fighter_punch(right):
    """A punch with one glove, made to read from behind: the glove swings out wide as the
    shoulder pulls back, then the body turns hard into the blow and the arm shoots across
    and forward, stretched; the blow lands at the furthest reach."""
    s = 1.0 if right else -1.0
    arm, other = ("ArmR", "ArmL") if right else ("ArmL", "ArmR")
    rest, guard = (ARM_R, GUARD_R) if right else (ARM_L, GUARD_L)
    other_guard = GUARD_L if right else GUARD_R
    strike = 0.12
    return FIGHTER.clip(0.36, False, {
        (F, "localEulerAngles"): [(0.0, None), (0.06, v3(-4, 26 * s, 0)), (strike, v3(12, -32 * s, 0)),
                                  (0.2, v3(10, -28 * s, 0)), (0.36, None)],
        (F, "localPosition"): [(0.0, None), (0.06, v3(0, 0, -0.04)), (strike, v3(0, -0.02, 0.1)),
                               (0.2, v3(0, -0.02, 0.08)), (0.36, None)],
        (F + "/" + arm, "localPosition"): [(0.0, rest), (0.06, (rest[0] * 1.2, rest[1] + 0.04, rest[2] - 0.08)),
                                          (strike, (rest[0] * 0.7, rest[1] + 0.06, rest[2] + 0.14)),
                                          (0.2, (rest[0] * 0.7, rest[1] + 0.06, rest[2] + 0.12)), (0.36, rest)],
        (F + "/" + arm, "localEulerAngles"): [(0.0, guard), (0.06, (-30, 55 * s, 0)), (strike, (-12, -6 * s, 0)),
                                             (0.2, (-12, -6 * s, 0)), (0.36, guard)],
        (F + "/" + arm, "localScale"): [(0.0, None), (0.06, v3(1.05, 1.05, 0.9)), (strike, v3(0.95, 0.95, 1.7)),
                                       (0.2, v3(1, 1, 1.5)), (0.36, None)],
        (F + "/" + other, "localEulerAngles"): [(0.0, other_guard),
                                               (strike, (other_guard[0] - 15, other_guard[1] - 10 * s, 0)),
                                               (0.36, other_guard)],
        (F + "/Head", "localEulerAngles"): [(0.0, None), (strike, v3(6, 12 * s, 0)), (0.36, None)],
        (F + "/Head/Band/Knot", "localEulerAngles"): [(0.0, v3(20, 0, 0)), (strike, v3(-10, -25 * s, 0)),
                                                     (0.36, v3(20, 0, 0))],
        (F + "/Tail", "localEulerAngles"): [(0.0, None), (strike, v3(60, 25 * s, 0)), (0.36, None)],
    }, events=[(strike, "DidAttack")])


def fighter_clips():
    # On the balls of its feet: two little bounces a loop, gloves bobbing in turn.
    bounce = [(0.0, v3(0, 0, 0)), (0.2, v3(0, 0.035, 0)), (0.4, v3(0, 0, 0)), (0.6, v3(0, 0.035, 0)),
              (0.8, v3(0, 0, 0))]
    idle = FIGHTER.clip(0.8, True, {
        (F, "localPosition"): bounce,
        (F, "localScale"): [(0.0, v3(1.03, 0.97, 1.03)), (0.2, v3(0.99, 1.01, 0.99)), (0.4, v3(1.03, 0.97, 1.03)),
                            (0.6, v3(0.99, 1.01, 0.99)), (0.8, v3(1.03, 0.97, 1.03))],
        (F + "/ArmR", "localEulerAngles"): [(0.0, GUARD_R), (0.4, v3(-42, 10, 0)), (0.8, GUARD_R)],
        (F + "/ArmL", "localEulerAngles"): [(0.0, v3(-42, -10, 0)), (0.4, GUARD_L), (0.8, v3(-42, -10, 0))],
        (F + "/Head/Band/Knot", "localEulerAngles"): [(0.0, v3(20, 0, 0)), (0.4, v3(10, 0, 6)), (0.8, v3(20, 0, 0))],
        (F + "/Tail", "localEulerAngles"): [(0.0, v3(50, 0, 0)), (0.4, v3(50, 8, 0)), (0.8, v3(50, 0, 0))],
    })
    step = [(0.0, v3(0, 0, 0)), (0.125, v3(0, 0.06, 0)), (0.25, v3(0, 0, 0)), (0.375, v3(0, 0.06, 0)),
            (0.5, v3(0, 0, 0))]

    def feet(lean, forward):
        d = 0.09 * forward
        return {
            (F, "localPosition"): step,
            (F, "localEulerAngles"): [(0.0, lean)],
            (F + "/FootR", "localPosition"): [(0.0, v3(0.1, -0.33, 0.12 + d)), (0.25, v3(0.1, -0.3, 0.12 - d)),
                                              (0.5, v3(0.1, -0.33, 0.12 + d))],
            (F + "/FootL", "localPosition"): [(0.0, v3(-0.1, -0.3, 0.12 - d)), (0.25, v3(-0.1, -0.33, 0.12 + d)),
                                              (0.5, v3(-0.1, -0.3, 0.12 - d))],
        }

    walk = FIGHTER.clip(0.5, True, feet(v3(10, 0, 0), 1.0))
    back = FIGHTER.clip(0.5, True, feet(v3(-6, 0, 0), -1.0))
    # Sideways: a lean into the step, the feet crossing under the body.
    strafe_r = FIGHTER.clip(0.5, True, dict(feet(v3(0, 0, -8), 0.4)))
    strafe_l = FIGHTER.clip(0.5, True, dict(feet(v3(0, 0, 8), 0.4)))
    # Hit: knocked back on its heels, arms flung up, eyes squeezed shut.
    shut = [(0.0, v3(1.1, 0.12, 1)), (0.4, v3(1.1, 0.12, 1)), (0.5, None)]
    hit = FIGHTER.clip(0.7, False, {
        (F, "localPosition"): [(0.0, None), (0.06, v3(0, 0.05, -0.16)), (0.3, v3(0, 0, -0.08)), (0.7, None)],
        (F, "localEulerAngles"): [(0.0, None), (0.06, v3(-22, 8, 0)), (0.3, v3(-8, 0, 0)), (0.7, None)],
        (F, "localScale"): [(0.0, None), (0.06, v3(1.12, 0.88, 1.12)), (0.2, v3(0.95, 1.05, 0.95)), (0.7, None)],
        (F + "/Head", "localEulerAngles"): [(0.0, None), (0.08, v3(-25, -12, 0)), (0.4, v3(-5, 0, 0)), (0.7, None)],
        (F + "/Head/EyeR", "localScale"): shut,
        (F + "/Head/EyeL", "localScale"): shut,
        (F + "/ArmR", "localEulerAngles"): [(0.0, GUARD_R), (0.08, v3(-75, 30, 0)), (0.45, v3(-40, -5, 0)),
                                           (0.7, GUARD_R)],
        (F + "/ArmL", "localEulerAngles"): [(0.0, GUARD_L), (0.08, v3(-75, -30, 0)), (0.45, v3(-40, 5, 0)),
                                           (0.7, GUARD_L)],
        (F + "/Head/Band/Knot", "localEulerAngles"): [(0.0, v3(20, 0, 0)), (0.08, v3(-30, 0, 0)), (0.7, v3(20, 0, 0))],
    })
    # Out of lives: it topples onto its back, arms out, and stays down.
    dead = FIGHTER.clip(0.9, False, {
        (F, "localPosition"): [(0.0, None), (0.2, v3(0, 0.1, -0.1)), (0.6, v3(0, -0.12, -0.45)),
                               (0.75, v3(0, -0.08, -0.45)), (0.9, v3(0, -0.12, -0.45))],
        (F, "localEulerAngles"): [(0.0, None), (0.2, v3(-15, 0, 0)), (0.6, v3(-85, 0, 0)), (0.75, v3(-78, 0, 0)),
                                  (0.9, v3(-85, 0, 0))],
        (F + "/Head/EyeR", "localScale"): [(0.0, None), (0.1, v3(1.1, 0.12, 1))],
        (F + "/Head/EyeL", "localScale"): [(0.0, None), (0.1, v3(1.1, 0.12, 1))],
        (F + "/ArmR", "localEulerAngles"): [(0.0, GUARD_R), (0.6, v3(-10, 70, 0))],
        (F + "/ArmL", "localEulerAngles"): [(0.0, GUARD_L), (0.6, v3(-10, -70, 0))],
        (F + "/Head", "localEulerAngles"): [(0.0, None), (0.6, v3(-10, 20, 0))],
    })
    return {"Idle": idle, "Walk": walk, "Back": back, "StrafeR": strafe_r, "StrafeL": strafe_l,
            "AttackR": fighter_punch(True), "AttackL": fighter_punch(False), "Hit": hit, "Dead": dead}


def fighter_controller():
    # "Speed" and "Turn" are the fighter's own step forward and sideways, times 300 a
    # physics step; standing, both are 0 and it bounces in its guard.
    def moves(exclude):
        out = []
        for to, cond in (("Walk", when("Speed", "Greater", 0.5)), ("Back", when("Speed", "Less", -0.5)),
                         ("StrafeR", when("Turn", "Greater", 0.5)), ("StrafeL", when("Turn", "Less", -0.5))):
            if to != exclude:
                out.append({"to": to, "conditions": [cond], "duration": 0.15})
        return out

    still = [when("Speed", "Less", 0.5), when("Speed", "Greater", -0.5), when("Turn", "Less", 0.5),
             when("Turn", "Greater", -0.5)]
    states = [{"name": "Idle", "clip": "Idle", "transitions": moves(None)}]
    for name in ("Walk", "Back", "StrafeR", "StrafeL"):
        states.append({"name": name, "clip": name,
                       "transitions": [{"to": "Idle", "conditions": still, "duration": 0.15}] + moves(name)})
    states += [
        {"name": "AttackR", "clip": "AttackR", "transitions": [back_to("Idle", 0.1)]},
        {"name": "AttackL", "clip": "AttackL", "transitions": [back_to("Idle", 0.1)]},
        {"name": "Hit", "clip": "Hit", "transitions": [back_to("Idle", 0.1)]},
        {"name": "Dead", "clip": "Dead"},
    ]
    # A new punch cuts the last one short: quick taps throw quick punches.
    any_state = [{"to": "Dead", "conditions": [when("Dead")], "duration": 0.05},
                 {"to": "Hit", "conditions": [when("Hit")], "duration": 0.04},
                 {"to": "AttackR", "conditions": [when("AttackR")], "duration": 0.04, "canTransitionToSelf": True},
                 {"to": "AttackL", "conditions": [when("AttackL")], "duration": 0.04, "canTransitionToSelf": True}]
    parameters = [param("Speed", "Float"), param("Turn", "Float"), param("Point", "Float"),
                  param("AttackR", "Trigger"), param("AttackL", "Trigger"), param("Hit", "Trigger"),
                  param("Dead", "Trigger")]
    return controller("Fighter", parameters, states, any_state, "Idle")


# ---- files

def outputs():
    files = {
        os.path.join("assets", "Meshes", "Arena", "Jelly.obj"): jelly_mesh(),
        os.path.join("assets", "Textures", "Arena", "Jelly.png"): jelly_texture(),
        os.path.join("assets", "Animation", "CuteEnemy", "CuteEnemy.json"): as_json(enemy_controller()),
        os.path.join("assets", "Animation", "Fighter", "Fighter.json"): as_json(fighter_controller()),
    }
    for name, clip in enemy_clips().items():
        files[os.path.join("assets", "Animation", "CuteEnemy", name + ".json")] = as_json(clip)
    for name, clip in fighter_clips().items():
        files[os.path.join("assets", "Animation", "Fighter", name + ".json")] = as_json(clip)
    return {os.path.join(ROOT, relative): data for relative, data in files.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--print-face", action="store_true", help="print where the jelly's front surface is")
    args = parser.parse_args()
    if args.print_face:
        for v in (0.3, 0.4, 0.5, 0.6, 0.7):
            print(v, jelly_point(0.25, v), jelly_point(0.25 + 0.06, v))
        return 0
    return committed.remake(outputs(), args.check, "stale arena files (run tools/arenagen/arenagen.py)", ROOT)


if __name__ == "__main__":
    sys.exit(main())

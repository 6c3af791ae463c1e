#!/usr/bin/env python3
"""Builds the level templates from their short designs.

A design (assets/Levels/Designs/LevelN.json) says what a level designer thinks in:
the tower's height and width, which pieces of which face are wood (climbable) or metal,
where the bird starts, where the goal is, and which parts stand where on which face:

    {
      "name": "Level3", "teaches": "tap to cling in flight",
      "height": 40, "width": 6,
      "faces": {"Front": [["wood", 0, 40]], "Right": [["wood", 0, 20], ["metal", 20, 30]]},
      "start": {"x": 0, "y": 3},
      "goal": {"face": "Front", "y": 36},
      "parts": [{"part": "Acorn", "face": "Right", "x": 1, "y": 10},
                {"part": "Acorn", "face": "Front", "x": -1, "y": 12, "count": 4, "step": [0.8, 1]}]
    }

A part with "count" stands that many times, each "step" [dx, dy] on from the one before.

Faces are named after the side the camera looks from (Front, Right, Back, Left); x runs
along a face from the left to the right of a camera looking at it, y is the height.
The template it writes (assets/Levels/Prefabs/LevelN.json) is ordinary JSON that the
game loads; the list of levels in play order is assets/Levels/LevelData.json.

    tools/levelgen/levelgen.py            # rebuild every level and the level list
    tools/levelgen/levelgen.py --check    # fail when a committed template is out of date
"""
import argparse
import json
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "pylib"))
import committed  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
# Each folder holds Levels/Designs and gets Levels/Prefabs and Levels/LevelData.json: the
# game's levels, and the small levels the level bot's tests stand in for them.
LEVEL_SETS = [ASSETS, ROOT / "tests" / "game" / "bot" / "fixtures"]

# The camera's yaw for each side; a face turned by it looks at that camera.
FACE_YAW = {"Front": 0, "Right": -90, "Back": 180, "Left": 90}
PIECE = 5.0  # height of one face piece: each piece is a WallController of its own
FACE_DEPTH = 1.0
ORBIT_OUT = 0.5  # how far in front of a face the bird clings

# Where each part kind stands, measured outwards from the face plane, unless the design
# gives "out". Parts are authored with their front towards -z and their back on the face.
PART_OUT = {
    "MetalWall": 0.25, "DeadlyWall": 0.25, "DestructibleWall": 0.5, "HydraulicWall": 0.0,
    "SlideDoor": 0.25, "PokeButton": 0.1, "MovingPlatform": 1.0, "Spinner": 1.2,
    "Acorn": ORBIT_OUT, "Egg": ORBIT_OUT, "Insect": 0.15, "PowerApple": ORBIT_OUT + 0.3,
    "DeadlyBox": 1.0, "Goal": 1.2,
    # Decorations stand well clear of the layer the bird flies in; on the tower's cap a
    # negative "out" puts them over it.
    "Reeds": 1.8, "Signpost": 2.2,
}


class DesignError(Exception):
    pass


def round3(v):
    return [round(c, 4) + 0.0 for c in v]


def face_frame(face, half):
    """Outward normal and rightward tangent of a face, as seen by its camera."""
    yaw = math.radians(FACE_YAW[face])
    # Turning about y by yaw (clockwise seen from above, the engine's sense).
    def turn(x, z):
        return (x * math.cos(yaw) + z * math.sin(yaw), -x * math.sin(yaw) + z * math.cos(yaw))
    nx, nz = turn(0.0, -1.0)
    tx, tz = turn(1.0, 0.0)
    return (nx, nz), (tx, tz)


def on_face(face, half, x, y, out):
    (nx, nz), (tx, tz) = face_frame(face, half)
    d = half + out
    return round3([nx * d + tx * x, y, nz * d + tz * x])


def face_pieces(face, spans, half, width):
    """One object per 5-unit piece of a face: wood is climbable, metal is not."""
    pieces = []
    for kind, bottom, top in spans:
        if kind not in ("wood", "metal"):
            raise DesignError(f"face {face}: unknown piece kind {kind!r} (wood or metal)")
        if top <= bottom:
            raise DesignError(f"face {face}: a span must go up ({bottom} to {top})")
        y = bottom
        while y < top - 1e-6:
            h = min(PIECE, top - y)
            centre = on_face(face, half, 0.0, y + h / 2, -FACE_DEPTH / 2)
            piece = {
                "template": "Levels/Parts/TowerWood" if kind == "wood" else "Levels/Parts/TowerMetal",
                "name": f"{face}{'Wood' if kind == 'wood' else 'Metal'}{int(y)}",
                "position": centre,
                "rotation": [0, FACE_YAW[face], 0],
                "scale": [width, round(h, 4), FACE_DEPTH],
            }
            pieces.append(piece)
            y += h
    return pieces


def wall_triggers(half, height):
    """A slab in front of each face, short of the corners: entering it turns the camera."""
    triggers = []
    for face in FACE_YAW:
        centre = on_face(face, half, 0.0, height / 2, 3.0)
        triggers.append({
            "template": "Levels/Parts/WallTrigger",
            "name": f"{face}Trigger",
            "position": centre,
            "rotation": [0, FACE_YAW[face], 0],
            "scale": [half * 2 - 1.5, height + 20, 5.0],
            "components": [{"type": "WallTrigger", "cameraDirection": face}],
        })
    return triggers


def placed_parts(p, i, half, source):
    """A part entry, or a row of "count" of them each "step" [dx, dy] on from the last
    (acorns along a flight path, a chain of apples)."""
    kind = p["part"]
    if p.get("face") not in FACE_YAW:
        raise DesignError(f"{source}: part {i} ({kind}) needs a face")
    count = int(p.get("count", 1))
    if count < 1:
        raise DesignError(f"{source}: part {i} ({kind}): count must be at least 1")
    dx, dy = p.get("step", [0, 1])
    for c in p.get("components", []):
        # A crusher's back plates stand `distance` out from its middle: past the face's
        # edge they would hang in the air beside the tower.
        if c.get("type") == "HydraulicWall" and abs(p.get("x", 0)) + c.get("distance", 0) > half:
            raise DesignError(f"{source}: part {i} ({kind}): distance {c['distance']} at x {p.get('x', 0)} "
                              f"puts the back plates past the face's edge (half width {half:g})")
    name = p.get("name", f"{kind}{i}")
    entries = []
    for k in range(count):
        x, y = p.get("x", 0) + dx * k, p["y"] + dy * k
        entry = {"template": f"Levels/Parts/{kind}", "name": name if count == 1 else f"{name}_{k}",
                 "position": on_face(p["face"], half, x, y, p.get("out", PART_OUT.get(kind, ORBIT_OUT))),
                 "rotation": [0, FACE_YAW[p["face"]] + p.get("turn", 0), 0]}
        for extra in ("scale", "components"):
            if extra in p:
                entry[extra] = p[extra]
        entries.append(entry)
    return entries


def build(design, source):
    for key in ("name", "height", "faces", "start", "goal"):
        if key not in design:
            raise DesignError(f"{source}: no {key!r}")
    width = float(design.get("width", 6))
    half = width / 2
    height = float(design["height"])
    children = []
    for face, spans in design["faces"].items():
        if face not in FACE_YAW:
            raise DesignError(f"{source}: unknown face {face!r}")
        children += face_pieces(face, spans, half, width)
    if not any(k == "wood" and b <= design["start"]["y"] < t for k, b, t in design["faces"].get("Front", [])):
        raise DesignError(f"{source}: the start must be in front of a wood piece of the Front face")
    children += wall_triggers(half, height)
    children.append({"template": "Levels/Parts/TowerCap", "name": "Cap", "position": [0, round(height + 0.25, 4), 0],
                     "scale": [width, 0.5, width]})
    start = design["start"]
    children.append({"name": "StartPos", "position": on_face("Front", half, start.get("x", 0), start["y"], ORBIT_OUT)})
    children.append({"name": "DownDeadZone", "position": [0, -1, 0]})
    goal = design["goal"]
    children.append({"template": "Levels/Parts/Goal", "name": "Goal",
                     "position": on_face(goal["face"], half, goal.get("x", 0), goal["y"], goal.get("out", PART_OUT["Goal"])),
                     "rotation": [0, FACE_YAW[goal["face"]], 0]})
    for i, p in enumerate(design.get("parts", [])):
        children += placed_parts(p, i, half, source)
    return {
        "name": design["name"],
        "comment": f"Made by tools/levelgen from Levels/Designs/{source}; edit the design, not this file. "
                   f"Teaches: {design.get('teaches', '-')}",
        "components": [{"type": "LevelHandler", "startPos": "StartPos", "downDeadZone": "DownDeadZone"}],
        "children": children,
    }


def design_files(designs):
    def number(p):
        digits = "".join(c for c in p.stem if c.isdigit())
        return int(digits) if digits else 0
    return sorted(designs.glob("*.json"), key=number)


def level_set(root):
    """The templates and level list of one folder of designs (root/Levels/Designs)."""
    outputs = {}
    names = []
    for f in design_files(root / "Levels" / "Designs"):
        design = json.loads(f.read_text())
        try:
            level = build(design, f.name)
        except (DesignError, KeyError, ValueError) as e:
            raise DesignError(f"{f.relative_to(ROOT)}: {e}")
        names.append(design["name"])
        outputs[root / "Levels" / "Prefabs" / f"{design['name']}.json"] = json.dumps(level, indent=1) + "\n"
    outputs[root / "Levels" / "LevelData.json"] = json.dumps(
        {"type": "LevelData", "assetsPath": [f"Levels/Prefabs/{n}" for n in names]}, indent=1) + "\n"
    return outputs, len(names)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when a committed template differs")
    args = parser.parse_args()
    outputs = {}
    counts = []
    try:
        for root in LEVEL_SETS:
            made, count = level_set(root)
            outputs.update(made)
            counts.append(f"{count} in {root.relative_to(ROOT)}")
    except (DesignError, ValueError) as e:
        print(f"levelgen: {e}", file=sys.stderr)
        return 1
    files = {str(p): text.encode() for p, text in outputs.items()}
    stale = committed.stale(files)
    if args.check:
        for p in stale:
            print(f"levelgen: {Path(p).relative_to(ROOT)} is out of date; run tools/levelgen/levelgen.py", file=sys.stderr)
        return 1 if stale else 0
    committed.write(files, stale)
    print(f"levelgen: levels {', '.join(counts)}; {len(stale)} files written")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Draws the scenery textures of the level pieces as PNG files (standard library only).

    texgen.py            write every texture into assets/Textures
    texgen.py --check    fail if a committed texture differs from a fresh drawing

Nothing is random: the cracks follow a fixed little generator, so two runs write
identical bytes.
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
OUT = os.path.join(ROOT, "assets", "Textures")


def png(width, height, rows):
    """PNG bytes of 8-bit RGBA rows (top row first)."""
    return pngfile.png(width, height, rows, alpha=True)


class Steps:
    """A small linear congruential generator: the same numbers on every machine."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % (1 << 31)
        return self.state / float(1 << 31)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def crack_lines(size, steps):
    """Jagged lines from a point of impact near the middle, forking as they run out."""
    lines = []
    cx, cy = size * 0.5, size * 0.45
    for arm in range(7):
        angle = arm * 2 * math.pi / 7 + steps.next() * 0.6
        x, y, width = cx, cy, 2.2
        for _ in range(6):
            angle += (steps.next() - 0.5) * 0.9
            length = size * (0.06 + steps.next() * 0.06)
            nx, ny = x + math.cos(angle) * length, y + math.sin(angle) * length
            lines.append((x, y, nx, ny, width))
            if steps.next() < 0.3:
                fork = angle + (0.7 if steps.next() < 0.5 else -0.7)
                lines.append((nx, ny, nx + math.cos(fork) * length * 0.7, ny + math.sin(fork) * length * 0.7, width * 0.6))
            x, y, width = nx, ny, max(0.8, width * 0.8)
    return lines


def cracked_wall(size=128):
    steps = Steps(20240601)
    lines = crack_lines(size, steps)
    plaster, dark = (216, 198, 160), (78, 60, 44)
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            # A faint mottling so the plaster does not read as flat paint.
            grain = 0.94 + 0.06 * math.sin(px * 0.73 + py * 0.31) * math.cos(py * 0.57 - px * 0.19)
            colour = [c * grain for c in plaster]
            for ax, ay, bx, by, width in lines:
                d = segment_distance(px + 0.5, py + 0.5, ax, ay, bx, by)
                if d < width:
                    k = min(1.0, (width - d) / 0.8)
                    colour = [c + (t - c) * k for c, t in zip(colour, dark)]
            row.extend(int(round(c)) for c in colour)
            row.append(255)
        rows.append(row)
    return png(size, size, rows)


def wood_planks(size=128):
    """Horizontal planks with grain and dark seams, for the tower's faces (tiled)."""
    steps = Steps(20261223)
    planks = 4
    height = size // planks
    tones = [0.92 + 0.16 * (steps.next() % 1000) / 1000.0 for _ in range(planks)]
    shifts = [steps.next() % size for _ in range(planks)]
    base, seam = (196, 140, 86), (92, 58, 34)
    rows = []
    for py in range(size):
        plank, inside = divmod(py, height)
        row = []
        for px in range(size):
            x = (px + shifts[plank]) % size
            # Long wavy grain along the plank, darker rings now and then.
            grain = math.sin(x * 0.11 + math.sin(inside * 0.45 + plank) * 1.8 + plank * 2.1)
            ring = 0.5 + 0.5 * math.sin(x * 0.045 + inside * 0.2 + plank)
            k = tones[plank] * (0.95 + 0.05 * grain) * (0.97 + 0.03 * ring)
            colour = [c * k for c in base]
            # The seam between planks, and a butt joint where each plank's boards meet.
            edge = min(inside, height - 1 - inside)
            if edge < 1 or x % size < 1:
                colour = list(seam)
            elif edge < 2:
                colour = [c * 0.82 for c in colour]
            row.extend(max(0, min(255, int(round(c)))) for c in colour)
            row.append(255)
        rows.append(row)
    return png(size, size, rows)


def steel_plates(size=128):
    """A riveted steel panel, brushed along its length, for the tower's metal faces
    (tiled): a dark seam round the panel, a rim of light and shade inside it, and domed
    rivets in rows along its edges, lit from the top left like the rest of the game."""
    steps = Steps(20261224)
    streaks = [0.94 + 0.1 * (steps.next() % 1000) / 1000.0 for _ in range(size)]
    base = (150, 160, 174)
    rivet_r, inset, spacing = 3.2, 7, 16
    centres = []
    for t in range(inset, size - inset + 1, spacing):
        centres += [(t, inset), (t, size - 1 - inset), (inset, t), (size - 1 - inset, t)]
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            # Brushing: each row its own faint streak, with a slow sheen across the plate.
            k = streaks[py] * (0.96 + 0.04 * math.sin(px * 0.07 + py * 0.013))
            colour = [c * k for c in base]
            edge = min(px, py, size - 1 - px, size - 1 - py)
            if edge < 1:
                colour = [52, 56, 64]
            elif edge < 3:
                lit = px < size - 3 and py < size - 3 and (px <= 3 or py <= 3)
                colour = [c * (1.18 if lit else 0.78) for c in colour]
            for cx, cy in centres:
                dx, dy = px - cx, py - cy
                d = math.hypot(dx, dy)
                if d <= rivet_r:
                    # A dome: brighter towards the light, a dark ring at its foot.
                    shade = 1.0 + 0.35 * (-(dx + dy) / (rivet_r * 1.5))
                    colour = [c * 1.05 * shade for c in base] if d < rivet_r - 0.8 else [70, 74, 82]
                elif d <= rivet_r + 1.2 and dx + dy > 0:
                    colour = [c * 0.8 for c in colour]  # its shadow, to the bottom right
            row.extend(max(0, min(255, int(round(c)))) for c in colour)
            row.append(255)
        rows.append(row)
    return png(size, size, rows)


def stone_blocks(size=128):
    """Ashlar courses of grey stone in a running bond, each block its own tone with a
    speckled face and a lit top edge, for the second stage's tower (tiled)."""
    steps = Steps(20261225)
    courses, per_course = 4, 2
    height, width = size // courses, size // per_course
    tones = [0.86 + 0.22 * steps.next() for _ in range(courses * per_course)]
    speckle = [0.93 + 0.09 * steps.next() for _ in range(size * size)]
    base, mortar = (168, 164, 156), (96, 92, 88)
    rows = []
    for py in range(size):
        course, inside = divmod(py, height)
        row = []
        for px in range(size):
            x = (px + (width // 2 if course % 2 else 0)) % size
            block, across = divmod(x, width)
            k = tones[course * per_course + block] * speckle[py * size + px]
            colour = [c * k for c in base]
            edge_y = min(inside, height - 1 - inside)
            edge_x = min(across, width - 1 - across)
            if edge_y < 2 or edge_x < 2:
                colour = list(mortar)
            elif inside < 4 or across < 4:
                colour = [c * 1.12 for c in colour]  # the lit top and left of each block
            elif height - 1 - inside < 4 or width - 1 - across < 4:
                colour = [c * 0.84 for c in colour]
            row.extend(max(0, min(255, int(round(c)))) for c in colour)
            row.append(255)
        rows.append(row)
    return png(size, size, rows)


def ice_panels(size=128):
    """Panes of clear blue ice with frosted seams, a cold sheen running across them and a
    few fine cracks, for the third stage's tower (tiled)."""
    steps = Steps(20261226)
    panes = 2
    pane = size // panes
    lines = crack_lines(size, steps)
    base, seam = (172, 214, 240), (236, 248, 255)
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            sheen = 0.5 + 0.5 * math.sin((px + py) * 0.09)
            k = 0.9 + 0.12 * sheen
            colour = [min(255.0, c * k) for c in base]
            # A brighter streak diagonally across each pane, as light catches the ice.
            band = abs(((px % pane) - (py % pane)) + pane * 0.2)
            if band < 5:
                colour = [c + (255 - c) * 0.45 * (1 - band / 5) for c in colour]
            for ax, ay, bx, by, width in lines:
                if segment_distance(px, py, ax, ay, bx, by) < width * 0.35:
                    colour = [c + (255 - c) * 0.5 for c in colour]
                    break
            edge = min(px % pane, py % pane, pane - 1 - px % pane, pane - 1 - py % pane)
            if edge < 2:
                colour = list(seam)
            row.extend(max(0, min(255, int(round(c)))) for c in colour)
            row.append(255)
        rows.append(row)
    return png(size, size, rows)


def red_bricks(size=128):
    """Small red bricks in a running bond with pale mortar, each brick its own warm tone,
    for the fourth stage's tower at twilight (tiled)."""
    steps = Steps(20261227)
    courses, per_course = 8, 4
    height, width = size // courses, size // per_course
    tones = [0.84 + 0.24 * steps.next() for _ in range(courses * per_course)]
    base, mortar = (178, 82, 62), (214, 196, 176)
    rows = []
    for py in range(size):
        course, inside = divmod(py, height)
        row = []
        for px in range(size):
            x = (px + (width // 2 if course % 2 else 0)) % size
            brick, across = divmod(x, width)
            k = tones[course * per_course + brick] * (0.96 + 0.04 * math.sin(px * 0.7 + py * 1.3))
            colour = [c * k for c in base]
            if inside < 2 or across < 2:
                colour = list(mortar)
            elif inside == height - 1:
                colour = [c * 0.8 for c in colour]
            row.extend(max(0, min(255, int(round(c)))) for c in colour)
            row.append(255)
        rows.append(row)
    return png(size, size, rows)


TEXTURES = {
    "CrackedWall.png": cracked_wall,
    "WoodPlanks.png": wood_planks,
    "SteelPlates.png": steel_plates,
    "StoneBlocks.png": stone_blocks,
    "IcePanels.png": ice_panels,
    "RedBricks.png": red_bricks,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    outputs = {os.path.join(OUT, name): draw() for name, draw in TEXTURES.items()}
    return committed.remake(outputs, args.check, "stale textures", OUT)


if __name__ == "__main__":
    sys.exit(main())

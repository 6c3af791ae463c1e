#!/usr/bin/env python3
"""Draws every user-interface sprite of Towerbird as PNG files with alpha.

Only the standard library is used, so anyone with Python 3 can remake the art. Each
sprite is a short recipe of signed-distance shapes: a shape is a function from a pixel
position to its signed distance from the outline (negative inside), so outlines,
rounded corners, soft shadows and bevels all come from the same few lines. Edges are
anti-aliased by 4 x 4 supersampling wherever a pixel straddles an outline. Nothing is
random and every pixel is a pure function of its recipe: two runs write identical bytes.

Beside each PNG a JSON sidecar tells the engine how to cut the sprite: its nine-slice
border in pixels as [left, bottom, right, top] (all zero when it is not sliced), its
pixels per unit and its pivot (0..1 from the bottom left).

    spritegen.py                    write every sprite, sidecar and the README into assets/Sprites
    spritegen.py --only panel       write just the named sprites
    spritegen.py --check            fail if a committed sprite differs from a fresh render
    spritegen.py --sheet FILE.png   write a contact sheet of every sprite (not an asset)
"""

import argparse
import json
import math
import os
import struct
import sys
import zlib
from multiprocessing import Pool

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
import committed  # noqa: E402

PIXELS_PER_UNIT = 100
# Subsamples per axis where a pixel straddles an outline.
SUPERSAMPLE = 4
# Beyond this distance (pixels) from an outline every subsample of a pixel, and the
# quarter pixel it covers, lies on one side: sqrt(2) * 3/8 + 1/8 < 0.75.
_DECIDED = 0.75


# ---------------------------------------------------------------------------
# Palette: one place for every colour, so that all sprites belong together.

def hex_colour(text, alpha=1.0):
    v = int(text.lstrip("#"), 16)
    return ((v >> 16 & 255) / 255.0, (v >> 8 & 255) / 255.0, (v & 255) / 255.0, alpha)


INK = hex_colour("#3B3553")          # labels and outlines
SHADOW = hex_colour("#2A2342")       # tinted, never pure black
WHITE = hex_colour("#FFFFFF")
PANEL_BOTTOM = hex_colour("#F3F0F8")
PANEL_EDGE = hex_colour("#D9D3E8")

GREEN = (hex_colour("#8BDC4A"), hex_colour("#4DB531"), hex_colour("#2F8A25"))
BLUE = (hex_colour("#5FCBFF"), hex_colour("#2F93EC"), hex_colour("#1F68BE"))
ORANGE = (hex_colour("#FFCE45"), hex_colour("#FF9D24"), hex_colour("#D9701A"))
RED = (hex_colour("#FF7A7A"), hex_colour("#EE3F4A"), hex_colour("#B52A3B"))
GREY = (hex_colour("#C4C0D3"), hex_colour("#9C97B0"), hex_colour("#76718C"))
GOLD = (hex_colour("#FFE066"), hex_colour("#FFB31F"), hex_colour("#D68612"))
NUT = (hex_colour("#F2A65A"), hex_colour("#D07A35"), hex_colour("#8E4A22"))
CAP = (hex_colour("#A8723F"), hex_colour("#7D5028"), hex_colour("#55341A"))
SHELL = (hex_colour("#FFFBF0"), hex_colour("#F4E2BE"), hex_colour("#BFA27A"))
SPECKLE = hex_colour("#D9B98A")
DANGER = hex_colour("#E8202E")


def with_alpha(colour, alpha):
    return (colour[0], colour[1], colour[2], alpha)


def darker(colour, amount):
    """The colour moved towards INK by `amount` (0..1): shading that stays in the palette."""
    return tuple(c + (k - c) * amount for c, k in zip(colour[:3], INK[:3])) + (colour[3],)


# ---------------------------------------------------------------------------
# Scalar helpers

def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def smoothstep(e0, e1, v):
    t = clamp01((v - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


def lerp(a, b, t):
    return a + (b - a) * t


def lerp_colour(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# ---------------------------------------------------------------------------
# Shapes. A shape is f(x, y) -> signed distance (negative inside), in the units of the
# space it is drawn in. Unions and cuts of exact distances stay below the true distance,
# which is all the supersampler's early exit needs.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, r=0.0):
    """A rectangle of half sizes hw, hh whose corners are rounded by r."""
    def f(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return f


def capsule(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    dd = dx * dx + dy * dy or 1e-12

    def f(x, y):
        px, py = x - ax, y - ay
        h = clamp01((px * dx + py * dy) / dd)
        return math.hypot(px - dx * h, py - dy * h) - r
    return f


def ellipse(cx, cy, rx, ry):
    """Close to the true distance for the mild ellipses drawn here."""
    k = min(rx, ry)

    def f(x, y):
        return (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k
    return f


def polygon(points, r=0.0):
    """A closed polygon; r rounds it outwards (design the points r inside the outline)."""
    n = len(points)

    def f(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i - 1]
            bx, by = points[i]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            h = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey))
            best = min(best, (wx - ex * h) ** 2 + (wy - ey * h) ** 2)
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        d = math.sqrt(best)
        return (-d if inside else d) - r
    return f


def arc(cx, cy, radius, start_deg, end_deg, half_width):
    """A band along a circle from start to end angle (degrees, clockwise on screen),
    with round caps."""
    a0 = math.radians(start_deg)
    span = math.radians(end_deg - start_deg)
    ends = [(cx + radius * math.cos(a), cy + radius * math.sin(a)) for a in (a0, a0 + span)]

    def f(x, y):
        dx, dy = x - cx, y - cy
        a = (math.atan2(dy, dx) - a0) % (2.0 * math.pi)
        if a <= span:
            return abs(math.hypot(dx, dy) - radius) - half_width
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - half_width
    return f


def heart(cx, cy, size):
    """The exact heart of Inigo Quilez, `size` wide-ish, point down."""
    def f(x, y):
        px = abs(x - cx) / size
        py = (cy - y) / size + 0.55         # the exact form has y up, 0 at the point
        if py + px > 1.0:
            d = math.hypot(px - 0.25, py - 0.75) - math.sqrt(2.0) / 4.0
        else:
            m = 0.5 * max(px + py, 0.0)
            d = math.sqrt(min(px * px + (py - 1.0) ** 2, (px - m) ** 2 + (py - m) ** 2))
            d *= 1.0 if px - py > 0 else -1.0
        return d * size
    return f


def egg(cx, cy, ra, rb, point_up=True):
    """Inigo Quilez's egg: a circle of radius ra below, narrowing to rb at the top;
    centred on the wide circle's centre."""
    k = math.sqrt(3.0)
    r = ra - rb

    def f(x, y):
        px = abs(x - cx)
        py = (cy - y) if point_up else (y - cy)
        if py < 0.0:
            d = math.hypot(px, py) - r
        elif k * (px + r) < py:
            d = math.hypot(px, py - k * r)
        else:
            d = math.hypot(px + r, py) - 2.0 * r
        return d - rb
    return f


def star(cx, cy, outer, inner, rounding, points=5, turn_deg=-90.0):
    verts = []
    for i in range(points * 2):
        a = math.radians(turn_deg + 180.0 * i / points)
        rad = (outer if i % 2 == 0 else inner) - rounding
        verts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return polygon(verts, rounding)


def gear(cx, cy, body, tooth_reach, tooth_half, teeth, hole, rounding):
    sector = 2.0 * math.pi / teeth
    tooth = box(0.0, 0.0, (tooth_reach - body) / 2.0 + rounding, tooth_half, rounding)
    mid = (tooth_reach + body) / 2.0

    def f(x, y):
        dx, dy = x - cx, y - cy
        r = math.hypot(dx, dy)
        a = (math.atan2(dy, dx) + sector / 2.0) % sector - sector / 2.0
        t = tooth(r * math.cos(a) - mid, r * math.sin(a))
        return max(min(r - body, t), hole - r)
    return f


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, *holes):
    return lambda x, y: max(shape(x, y), -min(h(x, y) for h in holes))


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def grow(shape, amount):
    return lambda x, y: shape(x, y) - amount


def band(shape, half_width):
    """The outline of a shape as a band of the given half width."""
    return lambda x, y: abs(shape(x, y)) - half_width


def moved(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


def placed(shape, cx, cy, scale, turn_deg=0.0):
    """A shape drawn in its own unit space, put at (cx, cy), `scale` pixels per unit."""
    c, s = math.cos(math.radians(turn_deg)), math.sin(math.radians(turn_deg))

    def f(x, y):
        ux, uy = (x - cx) / scale, (y - cy) / scale
        return shape(c * ux + s * uy, -s * ux + c * uy) * scale
    return f


def bounds(shape, lo=-1.5, hi=1.5, steps=120):
    """The box of the points inside a unit-space shape, sampled on a grid."""
    xs, ys = [], []
    for j in range(steps + 1):
        y = lo + (hi - lo) * j / steps
        for i in range(steps + 1):
            x = lo + (hi - lo) * i / steps
            if shape(x, y) < 0.0:
                xs.append(x)
                ys.append(y)
    return min(xs), min(ys), max(xs), max(ys)


# ---------------------------------------------------------------------------
# Paints: f(x, y) -> straight (r, g, b, a) in 0..1.

def solid(colour):
    return lambda x, y: colour


def vertical(top, bottom, y0, y1):
    def f(x, y):
        return lerp_colour(top, bottom, smoothstep(y0, y1, y))
    return f


def radial(inner, outer, cx, cy, r0, r1):
    def f(x, y):
        return lerp_colour(inner, outer, smoothstep(r0, r1, math.hypot(x - cx, y - cy)))
    return f


# ---------------------------------------------------------------------------
# Canvas: premultiplied floats, composited "over", written as straight 8-bit RGBA.

class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        n = width * height
        self.r, self.g, self.b, self.a = [0.0] * n, [0.0] * n, [0.0] * n, [0.0] * n

    def _over(self, i, colour, amount):
        a = colour[3] * amount
        if a <= 0.0:
            return
        k = 1.0 - a
        self.r[i] = colour[0] * a + self.r[i] * k
        self.g[i] = colour[1] * a + self.g[i] * k
        self.b[i] = colour[2] * a + self.b[i] * k
        self.a[i] = a + self.a[i] * k

    def fill(self, shape, paint, opacity=1.0):
        """Paints the inside of a shape, anti-aliased by supersampling along its outline."""
        if isinstance(paint, tuple):
            paint = solid(paint)
        n = SUPERSAMPLE
        sub = [(k + 0.5) / n - 0.5 for k in range(n)]
        # Each subsample is itself box-filtered over its 1/n pixel, so that 16 samples
        # give smooth ramps rather than 17 steps of grey.
        soft = float(n)
        for j in range(self.height):
            py = j + 0.5
            row = j * self.width
            for i in range(self.width):
                px = i + 0.5
                d = shape(px, py)
                if d >= _DECIDED:
                    continue
                if d <= -_DECIDED:
                    cover = 1.0
                else:
                    cover = 0.0
                    for oy in sub:
                        for ox in sub:
                            cover += clamp01(0.5 - shape(px + ox, py + oy) * soft)
                    cover /= n * n
                    if cover <= 0.0:
                        continue
                self._over(row + i, paint(px, py), cover * opacity)

    def shadow(self, shape, colour, blur, dx=0.0, dy=0.0, spread=0.0):
        """A soft shadow: the shape blurred by a Gaussian of deviation `blur` pixels."""
        s = blur * math.sqrt(2.0)
        for j in range(self.height):
            py = j + 0.5
            row = j * self.width
            for i in range(self.width):
                d = shape(i + 0.5 - dx, py - dy) - spread
                if d > 4.0 * blur:
                    continue
                self._over(row + i, colour, 0.5 * math.erfc(d / s))

    def field(self, amount, colour):
        """Paints colour with a per-pixel amount f(x, y) in 0..1 (glows, vignettes)."""
        for j in range(self.height):
            py = j + 0.5
            row = j * self.width
            for i in range(self.width):
                self._over(row + i, colour, amount(i + 0.5, py))

    def pixels(self):
        """Straight RGBA bytes. Fully transparent pixels take the colour of their
        visible neighbours, so that filtering never blends a dark fringe into edges."""
        w, h = self.width, self.height
        n = w * h
        alpha = [int(round(clamp01(a) * 255.0)) for a in self.a]
        rgb = [None] * n
        for i in range(n):
            if alpha[i]:
                a = self.a[i]
                rgb[i] = (self.r[i] / a, self.g[i] / a, self.b[i] / a)
        for _ in range(4):
            grown = list(rgb)
            for i in range(n):
                if rgb[i] is not None:
                    continue
                x, y = i % w, i // w
                near = [rgb[k] for k in (i - 1 if x else -1, i + 1 if x < w - 1 else -1,
                                         i - w if y else -1, i + w if y < h - 1 else -1)
                        if k >= 0 and rgb[k] is not None]
                if near:
                    grown[i] = tuple(sum(c[q] for c in near) / len(near) for q in range(3))
            rgb = grown
        seen = [c for c in rgb if c is not None] or [(1.0, 1.0, 1.0)]
        mean = tuple(sum(c[q] for c in seen) / len(seen) for q in range(3))
        out = bytearray(n * 4)
        for i in range(n):
            c = rgb[i] or mean
            out[4 * i] = int(round(clamp01(c[0]) * 255.0))
            out[4 * i + 1] = int(round(clamp01(c[1]) * 255.0))
            out[4 * i + 2] = int(round(clamp01(c[2]) * 255.0))
            out[4 * i + 3] = alpha[i]
        return bytes(out)


# ---------------------------------------------------------------------------
# PNG: 8-bit RGBA, one IDAT, each row filtered the way that compresses best.

def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def _filter_row(kind, row, prev):
    if kind == 0:
        return row
    out = bytearray(len(row))
    for i in range(len(row)):
        a = row[i - 4] if i >= 4 else 0
        b = prev[i]
        c = prev[i - 4] if i >= 4 else 0
        pred = (0, a, b, (a + b) >> 1, _paeth(a, b, c))[kind]
        out[i] = (row[i] - pred) & 255
    return bytes(out)


def encode_png(width, height, rgba):
    stride = width * 4
    prev = bytes(stride)
    raw = bytearray()
    for y in range(height):
        row = rgba[y * stride:(y + 1) * stride]
        best = None
        for kind in range(5):
            f = _filter_row(kind, row, prev)
            cost = sum(v if v < 128 else 256 - v for v in f)
            if best is None or cost < best[0]:
                best = (cost, kind, f)
        raw.append(best[1])
        raw += best[2]
        prev = row
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))


# ---------------------------------------------------------------------------
# Looks shared by several sprites.

def soft_shadow(canvas, shape, strength=0.28, blur=3.0, drop=3.0):
    canvas.shadow(shape, with_alpha(SHADOW, strength), blur, 0.0, drop)


def bevel(canvas, shape, light=0.45, shade=0.18, depth=3.0, top=0.0, bottom=None):
    """A rim of light along the upper edges and a touch of shade along the lower ones,
    fading from `top` to `bottom` (pixel rows) so that lower rims stay quiet."""
    lit = intersect(shape, lambda x, y: -shape(x, y - depth))
    canvas.fill(lit, vertical(with_alpha(WHITE, light), with_alpha(WHITE, light * 0.25),
                              top, bottom if bottom is not None else canvas.height))
    if shade:
        dim = intersect(shape, lambda x, y: -shape(x, y + depth * 0.8))
        canvas.fill(dim, with_alpha(INK, shade))


def chunky(canvas, base, lift, colours, top, bottom, pressed=False):
    """The look of the game's buttons: a darker base, spanning rows top..bottom, shows
    below a face of the same shape lifted `lift` pixels; the face is lit from above
    and wears a glossy cap; all of it stands on a soft shadow."""
    light, mid, deep = colours
    if pressed:
        light, mid = darker(light, 0.08), darker(mid, 0.08)
    soft_shadow(canvas, base, 0.30 if not pressed else 0.24, 4.0 if not pressed else 2.5,
                4.0 if not pressed else 2.0)
    canvas.fill(base, vertical(deep, darker(deep, 0.15), top, bottom))
    face = moved(base, 0.0, -lift)
    face_top, height = top - lift, bottom - top
    canvas.fill(face, vertical(light, mid, face_top, face_top + height))
    bevel(canvas, face, 0.55 if not pressed else 0.35, 0.0, 3.0, face_top, face_top + height)
    gloss_bottom = face_top + 0.46 * height
    gloss = intersect(grow(face, -0.11 * height), lambda x, y: y - gloss_bottom)
    canvas.fill(gloss, vertical(with_alpha(WHITE, 0.42 if not pressed else 0.28),
                                with_alpha(WHITE, 0.04), face_top, gloss_bottom))


def sticker(canvas, shape, outline_colour, width=4.0, drop=3.0):
    """A cut-out look for stand-alone art: a soft shadow and an outline band."""
    whole = grow(shape, width)
    soft_shadow(canvas, whole, 0.30, 2.5, drop)
    canvas.fill(whole, outline_colour)


# ---------------------------------------------------------------------------
# Icon glyphs, drawn in a unit space (about -1..1, y down) and centred on their box.

def _slash_off(body, gap=0.12, half=0.1):
    line = capsule(-0.78, -0.78, 0.78, 0.78, half)
    return cut(body, grow(line, gap)), line


def _speaker():
    cone = polygon([(-0.28, -0.22), (0.1, -0.56), (0.1, 0.56), (-0.28, 0.22)], 0.08)
    return union(box(-0.42, 0.0, 0.2, 0.26, 0.08), cone)


def _note():
    tilt = -0.26
    heads = union(placed(ellipse(0.0, 0.0, 0.29, 0.21), -0.46, 0.58, 1.0, 20.0),
                  placed(ellipse(0.0, 0.0, 0.29, 0.21), 0.46, 0.40, 1.0, 20.0))
    stems = union(box(-0.24, -0.06, 0.075, 0.62), box(0.68, -0.24, 0.075, 0.62))
    beam = polygon([(-0.31, -0.60 - 0.06), (0.75, -0.60 + tilt - 0.06),
                    (0.75, -0.60 + tilt + 0.2), (-0.31, -0.60 + 0.2)], 0.03)
    return union(heads, stems, beam)


def _phone():
    body = box(0.0, 0.0, 0.36, 0.64, 0.14)
    screen = box(0.0, -0.06, 0.22, 0.42, 0.04)
    return cut(body, screen, circle(0.0, 0.5, 0.06))


def _glyph_settings():
    return {"body": gear(0.0, 0.0, 0.64, 0.94, 0.17, 8, 0.27, 0.07)}


def _glyph_home():
    roof = polygon([(0.0, -0.78), (0.84, 0.02), (-0.84, 0.02)], 0.12)
    walls = box(0.0, 0.38, 0.6, 0.5, 0.12)
    chimney = box(0.5, -0.5, 0.11, 0.26, 0.05)
    door = box(0.0, 0.68, 0.19, 0.34, 0.09)
    return {"body": cut(union(roof, walls, chimney), door)}


def _glyph_close():
    return {"body": union(capsule(-0.6, -0.6, 0.6, 0.6, 0.19), capsule(-0.6, 0.6, 0.6, -0.6, 0.19))}


def _glyph_restart():
    radius, start, end = 0.62, -20.0, 240.0
    band_ = arc(0.0, 0.0, radius, start, end, 0.16)
    a = math.radians(end)
    px, py = radius * math.cos(a), radius * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)          # clockwise tangent
    nx, ny = math.cos(a), math.sin(a)
    head = polygon([(px + tx * 0.5, py + ty * 0.5),
                    (px + nx * 0.38 - tx * 0.08, py + ny * 0.38 - ty * 0.08),
                    (px - nx * 0.38 - tx * 0.08, py - ny * 0.38 - ty * 0.08)], 0.07)
    return {"body": union(band_, head)}


def _glyph_play():
    return {"body": polygon([(-0.5, -0.72), (0.72, 0.0), (-0.5, 0.72)], 0.16)}


def _glyph_sound_on():
    waves = union(arc(0.1, 0.0, 0.42, -48.0, 48.0, 0.09), arc(0.1, 0.0, 0.74, -50.0, 50.0, 0.09))
    return {"body": union(_speaker(), waves)}


def _glyph_sound_off():
    cross = union(capsule(0.36, -0.32, 0.96, 0.32, 0.12), capsule(0.36, 0.32, 0.96, -0.32, 0.12))
    return {"body": _speaker(), "mark": cross}


def _glyph_music_on():
    return {"body": _note()}


def _glyph_music_off():
    body, line = _slash_off(_note())
    return {"body": body, "mark": line}


def _glyph_vibrate_on():
    marks = union(*[capsule(x, -h, x, h, 0.09)
                    for x, h in ((0.58, 0.34), (-0.58, 0.34), (0.84, 0.18), (-0.84, 0.18))])
    return {"body": union(_phone(), marks)}


def _glyph_vibrate_off():
    body, line = _slash_off(_phone())
    return {"body": body, "mark": line}


# name: (parts in unit space, colour of the coloured variant). Off icons are greyed,
# their cross or slash (the "mark") is red.
def _glyph_edit():
    """A pencil pointing down to the left: shaft, sharpened tip, and the eraser set off by
    a thin gap."""
    k = 0.7071
    shaft = capsule(-0.3, 0.3, 0.55, -0.55, 0.22)
    tip = polygon([(-0.3 + 0.22 * k, 0.3 + 0.22 * k), (-0.3 - 0.22 * k, 0.3 - 0.22 * k), (-0.74, 0.74)], 0.05)
    gap = box(0.0, 0.0, 0.05, 0.4)
    line = placed(gap, 0.3, -0.3, 1.0, -45.0)
    return {"body": union(cut(shaft, line), tip)}


def _glyph_trophy():
    cup = intersect(circle(0.0, -0.52, 0.6), box(0.0, -0.3, 0.7, 0.34))
    handles = union(arc(-0.56, -0.36, 0.22, 90.0, 270.0, 0.075), arc(0.56, -0.36, 0.22, -90.0, 90.0, 0.075))
    stem = box(0.0, 0.22, 0.09, 0.2)
    base = union(box(0.0, 0.6, 0.4, 0.1, 0.05), box(0.0, 0.45, 0.25, 0.07, 0.03))
    return {"body": union(cup, handles, stem, base)}


GLYPHS = {
    "settings": (_glyph_settings, BLUE),
    "home": (_glyph_home, ORANGE),
    "close": (_glyph_close, RED),
    "restart": (_glyph_restart, ORANGE),
    "play": (_glyph_play, GREEN),
    "sound_on": (_glyph_sound_on, BLUE),
    "sound_off": (_glyph_sound_off, GREY),
    "music_on": (_glyph_music_on, ORANGE),
    "music_off": (_glyph_music_off, GREY),
    "vibrate_on": (_glyph_vibrate_on, GREEN),
    "vibrate_off": (_glyph_vibrate_off, GREY),
    "edit": (_glyph_edit, ORANGE),
    "trophy": (_glyph_trophy, GOLD),
}
# A triangle's box centre looks too far left; its weight is towards its flat side.
OPTICAL_NUDGE = {"play": (0.05, 0.0)}
ICON_SIZE = 128
GLYPH_SCALE = 44.0      # pixels per glyph unit: a glyph spans about 88 of 128 pixels


def glyph(name):
    """The parts of a glyph in unit space, their box centred on the origin."""
    parts = GLYPHS[name][0]()
    x0, y0, x1, y1 = bounds(union(*parts.values()))
    nx, ny = OPTICAL_NUDGE.get(name, (0.0, 0.0))
    dx, dy = nx - (x0 + x1) / 2.0, ny - (y0 + y1) / 2.0
    return {k: moved(v, dx, dy) for k, v in parts.items()}


def _glyph_parts(name):
    c = ICON_SIZE / 2.0
    return {k: placed(v, c, c, GLYPH_SCALE) for k, v in glyph(name).items()}


def draw_icon_white(canvas, name):
    parts = _glyph_parts(name)
    whole = union(*parts.values())
    canvas.shadow(whole, with_alpha(SHADOW, 0.22), 2.0, 0.0, 3.0)
    canvas.fill(whole, WHITE)


def draw_icon_colour(canvas, name):
    parts = _glyph_parts(name)
    colours = GLYPHS[name][1]
    whole = union(*parts.values())
    sticker(canvas, whole, WHITE, 5.0)
    top, bottom = 20.0, ICON_SIZE - 20.0
    canvas.fill(parts["body"], vertical(colours[0], colours[2], top, bottom))
    if "mark" in parts:
        canvas.fill(parts["mark"], vertical(RED[0], RED[2], top, bottom))
    bevel(canvas, whole, 0.5, 0.12, 2.5, top, bottom)


# ---------------------------------------------------------------------------
# Panels and buttons

def draw_panel(canvas):
    m, lift, radius = 12.0, 5.0, 28.0
    w, h = canvas.width, canvas.height
    outline = box(w / 2.0, h / 2.0 - 1.0, w / 2.0 - m, h / 2.0 - m + 1.0, radius)
    canvas.shadow(outline, with_alpha(SHADOW, 0.22), 5.0, 0.0, 4.0)
    canvas.fill(outline, PANEL_EDGE)
    face = intersect(moved(outline, 0.0, -lift), outline)
    canvas.fill(face, vertical(WHITE, PANEL_BOTTOM, m, h - m))


def draw_row(canvas):
    """A board row: a rounded white bar on a slightly darker rim, tinted by the code."""
    w, h = canvas.width, canvas.height
    outline = box(w / 2.0, h / 2.0, w / 2.0 - 1.0, h / 2.0 - 1.0, 18.0)
    canvas.fill(outline, PANEL_EDGE)
    face = intersect(moved(outline, 0.0, -3.0), outline)
    canvas.fill(face, vertical(WHITE, PANEL_BOTTOM, 2.0, h - 2.0))


def draw_dim(canvas):
    canvas.fill(lambda x, y: -10.0, WHITE)


# A button's base stays put; its face stands LIFT pixels above it, PRESSED_LIFT when
# pressed, so a pressed face is lower by the difference.
LIFT, PRESSED_LIFT = 10.0, 4.0
WIDE_TOP, WIDE_BOTTOM, WIDE_MARGIN, WIDE_RADIUS = 8.0, 114.0, 10.0, 34.0


def _wide_button(canvas, colours, pressed):
    w = canvas.width
    base_top = WIDE_TOP + LIFT
    base = box(w / 2.0, (base_top + WIDE_BOTTOM) / 2.0, w / 2.0 - WIDE_MARGIN,
               (WIDE_BOTTOM - base_top) / 2.0, WIDE_RADIUS)
    chunky(canvas, base, PRESSED_LIFT if pressed else LIFT, colours, base_top, WIDE_BOTTOM, pressed)


def _round_button(canvas, colours, pressed):
    c, radius = canvas.width / 2.0, 50.0
    base = circle(c, c + LIFT / 2.0, radius)
    top = c + LIFT / 2.0 - radius
    chunky(canvas, base, PRESSED_LIFT if pressed else LIFT, colours, top, top + 2.0 * radius,
           pressed)


# ---------------------------------------------------------------------------
# Joystick

def draw_joystick_base(canvas):
    """How far a pull reaches, drawn faintly so the pull itself (the band and the knob)
    is what reads; the anchor where the finger went down sits in the middle."""
    c = canvas.width / 2.0
    canvas.fill(circle(c, c, 116.0), radial(with_alpha(WHITE, 0.0), with_alpha(WHITE, 0.10), c, c, 60.0, 116.0))
    for k in range(24):
        a0 = 15.0 * k
        canvas.fill(arc(c, c, 112.0, a0 + 3.0, a0 + 11.0, 2.2), with_alpha(WHITE, 0.55))
    anchor = circle(c, c, 17.0)
    canvas.shadow(anchor, with_alpha(SHADOW, 0.30), 3.0, 0.0, 2.0)
    canvas.fill(anchor, vertical(hex_colour("#FFE08A"), ORANGE[1], c - 17.0, c + 17.0))
    canvas.fill(band(anchor, 1.5), with_alpha(ORANGE[2], 0.9))


def draw_pull_band(canvas):
    """The rubber band from the anchor to the knob: a rounded strip stretched by slicing,
    warm like the anchor, with a light edge on top so it reads on wood and sky alike."""
    w, h = canvas.width, canvas.height
    strip = box(w / 2.0, h / 2.0, w / 2.0 - 2.0, h / 2.0 - 3.0, h / 2.0 - 3.0)
    canvas.shadow(strip, with_alpha(SHADOW, 0.28), 2.0, 0.0, 1.5)
    canvas.fill(strip, vertical(hex_colour("#FFD36B"), ORANGE[2], 3.0, h - 3.0))
    canvas.fill(band(strip, 1.2), with_alpha(WHITE, 0.85))


def draw_joystick_knob(canvas):
    c = canvas.width / 2.0
    disc = circle(c, c - 2.0, 52.0)
    canvas.shadow(disc, with_alpha(SHADOW, 0.32), 4.0, 0.0, 4.0)
    canvas.fill(disc, vertical(hex_colour("#F7F9FD"), hex_colour("#BFC8DE"), c - 54.0, c + 50.0))
    canvas.fill(band(disc, 1.5), with_alpha(hex_colour("#A9B3CC"), 0.9))
    dish = circle(c, c + 1.0, 38.0)
    canvas.fill(dish, vertical(hex_colour("#D3DAEA"), hex_colour("#F9FAFD"), c - 36.0, c + 40.0))
    gloss = intersect(ellipse(c, c - 30.0, 30.0, 14.0), grow(disc, -3.0))
    canvas.fill(gloss, vertical(with_alpha(WHITE, 0.95), with_alpha(WHITE, 0.1),
                                c - 46.0, c - 16.0))


# ---------------------------------------------------------------------------
# Tutorial hand: a cartoon glove pointing up, drawn back to front with an ink outline
# around each part so the fingers read as separate pieces.

HAND_TIP = (48.0, 30.0)     # where the index finger's pad touches the screen, in pixels
GLOVE = (WHITE, hex_colour("#E4E1EF"))
CUFF = (hex_colour("#6FD0FF"), hex_colour("#2F93EC"))


def _hand_parts():
    """(shape, (paint top, paint bottom)) in pixels of the 128 x 160 canvas, back to
    front: a plump glove seen from the palm side, the three other fingers curled into
    round knuckles, the thumb tucked over them."""
    tx, ty = HAND_TIP
    return [
        (box(tx + 21.0, ty + 107.0, 26.0, 11.0, 8.0), CUFF),
        (box(tx + 19.0, ty + 76.0, 29.0, 27.0, 21.0), GLOVE),                     # palm
        (capsule(tx, ty + 3.0, tx + 1.0, ty + 58.0, 13.5), GLOVE),                # index finger
        (capsule(tx + 18.0, ty + 86.0, tx + 37.0, ty + 86.0, 9.5), GLOVE),        # little finger
        (capsule(tx + 16.0, ty + 69.0, tx + 39.0, ty + 69.0, 10.5), GLOVE),       # ring finger
        (capsule(tx + 14.0, ty + 52.0, tx + 38.0, ty + 52.0, 11.0), GLOVE),       # middle finger
        (capsule(tx - 11.0, ty + 83.0, tx + 13.0, ty + 70.0, 10.5), GLOVE),       # thumb
    ]


def _draw_hand(canvas, scale, shadow_drop, shadow_blur):
    tx, ty = HAND_TIP
    turn = -8.0
    outline_w = 3.5
    pieces = [(placed(moved(shape, -tx, -ty), tx, ty, scale, turn), paint)
              for shape, paint in _hand_parts()]
    whole = union(*[p for p, _ in pieces])
    canvas.shadow(grow(whole, outline_w), with_alpha(SHADOW, 0.30), shadow_blur,
                  shadow_drop * 0.6, shadow_drop)
    for shape, (top, bottom) in pieces:
        canvas.fill(grow(shape, outline_w), INK)
        canvas.fill(shape, vertical(top, bottom, ty - 10.0, ty + 120.0))
        bevel(canvas, shape, 0.0, 0.10, 3.0)
    # A soft shine down the pointing finger and a band on the cuff: a glove, not a slab.
    shine = placed(moved(capsule(tx - 6.0, ty + 6.0, tx - 5.0, ty + 30.0, 3.2), -tx, -ty), tx, ty, scale, turn)
    canvas.fill(shine, with_alpha(WHITE, 0.9))
    cuff_band = placed(moved(box(tx + 21.0, ty + 101.0, 24.0, 2.2, 1.5), -tx, -ty), tx, ty, scale, turn)
    canvas.fill(cuff_band, with_alpha(WHITE, 0.45))


def draw_hand1(canvas):
    _draw_hand(canvas, 1.0, 9.0, 5.0)


def draw_hand2(canvas):
    tx, ty = HAND_TIP
    canvas.fill(band(circle(tx, ty - 2.0, 27.0), 2.0), with_alpha(WHITE, 0.45))
    canvas.shadow(band(circle(tx, ty - 2.0, 18.0), 3.0), with_alpha(SHADOW, 0.25), 2.0, 0.0, 2.0)
    canvas.fill(band(circle(tx, ty - 2.0, 18.0), 3.0),
                vertical(GOLD[0], GOLD[1], ty - 22.0, ty + 18.0))
    _draw_hand(canvas, 0.93, 3.0, 2.5)


# ---------------------------------------------------------------------------
# HUD

def _heart_shape(canvas):
    c = canvas.width / 2.0
    return heart(c, c + 1.0, 70.0)


def _heart_rim(canvas, shape, colour):
    """The outline both hearts share, so that the full heart's fill lines up with the
    empty one behind it."""
    rim = cut(grow(shape, 4.0), grow(shape, -1.5))     # under the fill's soft edge: no seam
    soft_shadow(canvas, rim, 0.30, 2.5, 3.0)
    canvas.fill(rim, colour)


def draw_heart_full(canvas):
    shape = _heart_shape(canvas)
    _heart_rim(canvas, shape, RED[2])
    canvas.fill(shape, vertical(RED[0], RED[1], 16.0, 80.0))
    bevel(canvas, shape, 0.45, 0.12, 3.0, 14.0, 60.0)
    canvas.fill(placed(ellipse(0.0, 0.0, 11.0, 7.0), 30.0, 32.0, 1.0, -35.0),
                vertical(with_alpha(WHITE, 0.85), with_alpha(WHITE, 0.35), 24.0, 40.0))


def draw_heart_empty(canvas):
    shape = _heart_shape(canvas)
    _heart_rim(canvas, shape, GREY[1])
    canvas.fill(shape, vertical(with_alpha(INK, 0.22), with_alpha(INK, 0.34), 16.0, 80.0))
    canvas.fill(intersect(shape, lambda x, y: -shape(x, y - 4.0)), with_alpha(INK, 0.25))


def draw_coin(canvas):
    """An acorn, the game's coin: a glossy nut under a scaly cap with a stalk."""
    c = canvas.width / 2.0
    nut = egg(c, 46.0, 28.0, 9.0, point_up=False)
    cap = intersect(ellipse(c, 44.0, 36.0, 22.0), lambda x, y: y - 48.0)
    cap = union(cap, box(c, 46.0, 34.0, 4.0, 4.0))
    stalk = capsule(c + 1.0, 22.0, c + 7.0, 12.0, 4.0)
    whole = union(nut, cap, stalk)
    sticker(canvas, whole, NUT[2], 3.5)
    canvas.fill(nut, vertical(NUT[0], NUT[1], 44.0, 90.0))
    bevel(canvas, nut, 0.0, 0.15, 3.0)
    canvas.fill(placed(ellipse(0.0, 0.0, 6.0, 11.0), c - 14.0, 62.0, 1.0, 15.0),
                vertical(with_alpha(WHITE, 0.7), with_alpha(WHITE, 0.1), 50.0, 75.0))
    canvas.fill(grow(stalk, 2.5), CAP[2])
    canvas.fill(stalk, CAP[1])
    canvas.fill(grow(cap, 2.5), CAP[2])

    canvas.fill(cap, vertical(CAP[0], CAP[1], 22.0, 50.0))

    def pattern(x, y):
        u, v = (x - c) / 8.0, (y - 26.0) / 6.0
        row = math.floor(v)
        fu = (u + 0.5 * (row % 2)) % 1.0 - 0.5
        fv = v - row - 0.5
        return 0.45 * (1.0 - smoothstep(0.18, 0.34, math.hypot(fu, fv * 1.3)))
    canvas.fill(intersect(cap, lambda x, y: 0.2 - pattern(x, y) * 4.0), with_alpha(CAP[2], 0.45))
    bevel(canvas, cap, 0.35, 0.15, 3.0, 22.0, 50.0)


def draw_gold_coin(canvas):
    """A gold coin, the arena's: a disc with a raised rim and a star struck in it."""
    c = canvas.width / 2.0
    disc = circle(c, c, 38.0)
    sticker(canvas, disc, GOLD[2], 3.5)
    canvas.fill(disc, vertical(GOLD[0], GOLD[1], 10.0, 86.0))
    bevel(canvas, disc, 0.5, 0.15, 3.0)
    face = circle(c, c, 28.0)
    canvas.fill(grow(face, 2.0), with_alpha(GOLD[2], 0.55))
    canvas.fill(face, vertical(GOLD[1], GOLD[0], 20.0, 76.0))
    mark = star(c, c + 2.0, 19.0, 8.5, 2.5)
    canvas.fill(grow(mark, 1.5), with_alpha(GOLD[2], 0.8))
    canvas.fill(mark, vertical(GOLD[0], GOLD[1], 20.0, 70.0))
    canvas.fill(placed(ellipse(0.0, 0.0, 5.0, 10.0), c - 20.0, c - 12.0, 1.0, 30.0),
                vertical(with_alpha(WHITE, 0.75), with_alpha(WHITE, 0.1), 16.0, 50.0))


def draw_egg(canvas):
    c = canvas.width / 2.0
    shape = egg(c, 56.0, 30.0, 18.0)
    sticker(canvas, shape, SHELL[2], 3.5)
    canvas.fill(shape, vertical(SHELL[0], SHELL[1], 14.0, 88.0))
    for sx, sy, r in ((c + 10.0, 40.0, 3.2), (c - 12.0, 56.0, 2.6), (c + 16.0, 64.0, 3.6),
                      (c - 3.0, 74.0, 2.4), (c + 4.0, 28.0, 2.0), (c - 18.0, 36.0, 2.0)):
        canvas.fill(intersect(ellipse(sx, sy, r * 1.2, r), shape), with_alpha(SPECKLE, 0.75))
    bevel(canvas, shape, 0.0, 0.12, 4.0)
    canvas.fill(placed(ellipse(0.0, 0.0, 6.0, 12.0), c - 13.0, 40.0, 1.0, 20.0),
                vertical(with_alpha(WHITE, 0.95), with_alpha(WHITE, 0.2), 28.0, 54.0))


def draw_star(canvas):
    """The 64-pixel star, drawn at the canvas's size (its shape and rims scale with it)."""
    k = canvas.width / 64.0
    c = canvas.width / 2.0
    shape = star(c, c + 2.0 * k, 27.0 * k, 12.5 * k, 3.5 * k)
    sticker(canvas, shape, GOLD[2], 2.5 * k, 2.0 * k)
    canvas.fill(shape, vertical(GOLD[0], GOLD[1], 8.0 * k, 56.0 * k))
    bevel(canvas, shape, 0.5, 0.12, 2.0 * k, 6.0 * k, 40.0 * k)


def draw_indicator_arrow(canvas):
    """A rounded arrowhead pointing right (+x), white inside a dark rim: an overlay
    indicator turns it towards what it marks, and it reads on the sky and on the tower."""
    w, h = canvas.width, canvas.height
    head = polygon([(14.0, 12.0), (w - 12.0, h / 2.0), (14.0, h - 12.0), (26.0, h / 2.0)], 4.0)
    sticker(canvas, head, INK, 4.0, 2.0)
    canvas.fill(head, vertical(WHITE, hex_colour("#DCE1EE"), 10.0, h - 10.0))
    bevel(canvas, head, 0.0, 0.1, 2.0)


def draw_star_empty(canvas):
    """A star not earned: the golden star's silhouette, sunk into the card in a soft lilac."""
    k = canvas.width / 64.0
    c = canvas.width / 2.0
    shape = star(c, c + 2.0 * k, 27.0 * k, 12.5 * k, 3.5 * k)
    canvas.fill(grow(shape, 2.5 * k), hex_colour("#C9C3DE"))
    canvas.fill(shape, vertical(hex_colour("#DCD7EC"), hex_colour("#E9E6F3"), 8.0 * k, 56.0 * k))
    canvas.fill(band(shape, 1.0 * k), with_alpha(INK, 0.10))


def draw_particle(canvas):
    c = canvas.width / 2.0
    canvas.field(lambda x, y: (1.0 - smoothstep(0.0, 1.0, math.hypot(x - c, y - c) / 31.0)) ** 1.6,
                 WHITE)


def draw_bar(canvas):
    """A plain white pill: an enemy's health bar, tinted dark for its groove and bright for
    the fill cut from the left; sliced, so it stretches to any length."""
    w, h = canvas.width, canvas.height
    canvas.fill(capsule(h / 2.0, h / 2.0, w - h / 2.0, h / 2.0, h / 2.0 - 1.0), WHITE)


def draw_alert(canvas):
    """An enemy's attack marker: a red badge with a white "!", outlined like a sticker so
    that it reads over the grass and over the jelly alike."""
    w = canvas.width
    c = w / 2.0
    badge = circle(c, c - 1.0, c - 8.0)
    sticker(canvas, badge, INK, 4.0, 2.5)
    canvas.fill(badge, vertical(RED[0], RED[2], 8.0, w - 10.0))
    bevel(canvas, badge, 0.45, 0.15, 3.0)
    mark = union(capsule(c, 17.0, c, 36.0, 5.5), circle(c, 46.5, 5.5))
    canvas.fill(mark, WHITE)


def draw_vignette(canvas):
    w, h = canvas.width, canvas.height

    def amount(x, y):
        u, v = abs(2.0 * x / w - 1.0), abs(2.0 * y / h - 1.0)
        r = (u ** 5 + v ** 5) ** 0.2
        return 0.85 * smoothstep(0.45, 1.08, r) ** 1.4
    canvas.field(amount, DANGER)


def _toggle(canvas, on):
    w, h = canvas.width, canvas.height
    track = box(w / 2.0, h / 2.0, w / 2.0 - 6.0, h / 2.0 - 8.0, h / 2.0 - 8.0)
    colours = GREEN if on else GREY
    soft_shadow(canvas, track, 0.18, 2.0, 2.0)
    canvas.fill(track, vertical(colours[1], colours[0], 8.0, h - 8.0))
    inner = intersect(track, lambda x, y: -track(x, y + 4.0))
    canvas.fill(inner, with_alpha(INK, 0.18))
    knob_x = w - h / 2.0 - 4.0 if on else h / 2.0 + 4.0
    knob = circle(knob_x, h / 2.0 - 1.0, h / 2.0 - 11.0)
    soft_shadow(canvas, knob, 0.32, 2.5, 2.5)
    canvas.fill(knob, vertical(WHITE, hex_colour("#DCE1EE"), 12.0, h - 12.0))
    bevel(canvas, knob, 0.0, 0.08, 2.0)


# ---------------------------------------------------------------------------
# Theme pictures for the administrator's screen: a postcard of the theme's sky over
# its sand. The warm variant bakes the dunes in late sun, the cold one frosts them
# under a pale sun; the plain one is the theme as it is. Colours come from
# assets/ThemePack.json's themes (background top and bottom, sand).

THEME_CARDS = [
    # (file stem, sky top, sky bottom, sand, variants)
    ("sand_meadow", "#6FC3F2", "#E6F6FF", "#F1DDB0", ("warm", "cold")),
    ("sand_sunset", "#F27B5B", "#FFE1B3", "#F4C48F", ("warm", "cold")),
    ("sand_frosty", "#8FB8E3", "#F3F9FF", "#E9F1F8", ("warm", "cold")),
    ("sand_twilight", "#2F3A73", "#B07BC4", "#C9B18E", ("warm", "cold")),
    ("sand_mint", "#7FD8BE", "#F0FFF7", "#EADBB6", ()),
]
WARM_TINT = hex_colour("#FF9D4D")
COLD_TINT = hex_colour("#A9C8F0")


def dune(y0, amp, period, phase):
    """The ground below a wave y = y0 + amp sin(2 pi x / period + phase) (y down); the
    height difference is scaled by the wave's steepest slope so it never overstates the
    distance to the outline."""
    k = 2.0 * math.pi / period
    norm = math.sqrt(1.0 + (amp * k) ** 2)
    return lambda x, y: (y0 + amp * math.sin(k * x + phase) - y) / norm


def draw_theme_card(canvas, sky_top, sky_bottom, sand, variant):
    w, h = canvas.width, canvas.height
    card = box(w / 2.0, h / 2.0 - 2.0, w / 2.0 - 8.0, h / 2.0 - 10.0, 16.0)
    sticker(canvas, card, WHITE, 5.0, 3.0)
    top, bottom, ground = hex_colour(sky_top), hex_colour(sky_bottom), hex_colour(sand)
    tint = {"warm": (WARM_TINT, 0.35), "cold": (COLD_TINT, 0.45)}.get(variant)
    if tint:
        bottom = lerp_colour(bottom, tint[0], tint[1] * 0.6)
        ground = lerp_colour(ground, tint[0], tint[1])
    canvas.fill(card, vertical(top, bottom, 8.0, h * 0.7))
    sun_colour = {"warm": GOLD[0], "cold": hex_colour("#F4F8FF")}.get(variant, hex_colour("#FFF3B0"))
    sun = circle(w * 0.74, h * 0.36, 15.0)
    canvas.field(lambda x, y: 0.35 * clamp01(1.0 - math.hypot(x - w * 0.74, y - h * 0.36) / 40.0)
                 * (-card(x, y) > 0.0), with_alpha(sun_colour, 1.0))
    canvas.fill(intersect(sun, card), sun_colour)
    back = intersect(dune(h * 0.62, 7.0, 150.0, 0.8), card)
    front = intersect(dune(h * 0.76, 9.0, 190.0, 2.6), card)
    canvas.fill(back, vertical(darker(ground, 0.12), darker(ground, 0.22), h * 0.55, h))
    canvas.fill(front, vertical(ground, darker(ground, 0.1), h * 0.68, h))
    if variant == "cold":
        frost = intersect(front, lambda x, y: -dune(h * 0.76 + 4.0, 9.0, 190.0, 2.6)(x, y))
        canvas.fill(frost, with_alpha(WHITE, 0.85))
    canvas.fill(band(card, 1.5), with_alpha(INK, 0.35))


def _theme_cards():
    cards = []
    for stem, top, bottom, sand, variants in THEME_CARDS:
        title = stem.split("_", 1)[1]
        cards.append(Sprite(stem, (256, 128), lambda c, a=(top, bottom, sand): draw_theme_card(c, *a, None),
                            "Theme picture of %s for the administrator's screen: its sky over its sand." % title))
        for v in variants:
            cards.append(Sprite(stem + "_" + v, (256, 128),
                                lambda c, a=(top, bottom, sand), v=v: draw_theme_card(c, *a, v),
                                "The %s picture, %s: %s." % (title, v, "dunes in late warm sun" if v == "warm"
                                                             else "frosted dunes under a pale sun")))
    return cards


# ---------------------------------------------------------------------------
# The catalogue: one row per sprite.

class Sprite:
    def __init__(self, name, size, draw, about, border=(0, 0, 0, 0), pivot=(0.5, 0.5)):
        self.name, self.size, self.draw, self.about = name, size, draw, about
        self.border, self.pivot = border, pivot

    def render(self):
        """(straight RGBA bytes, PNG bytes)."""
        canvas = Canvas(*self.size)
        self.draw(canvas)
        rgba = canvas.pixels()
        return rgba, encode_png(self.size[0], self.size[1], rgba)

    def sidecar(self):
        data = {"border": list(self.border), "pixelsPerUnit": PIXELS_PER_UNIT,
                "pivot": [round(p, 4) for p in self.pivot]}
        return (json.dumps(data) + "\n").encode("ascii")


def _catalogue():
    s = []
    s.append(Sprite("panel", (128, 128), draw_panel,
                    "White rounded panel with a soft shadow, for dialogs; sliced.",
                    border=(44, 48, 44, 44)))
    s.append(Sprite("row", (64, 48), draw_row,
                    "Leaderboard row: a white rounded bar with a darker lower rim, for tinting; sliced.",
                    border=(20, 20, 20, 20)))
    s.append(Sprite("dim", (4, 4), draw_dim,
                    "Plain white square behind dialogs; the code tints it dark and translucent."))
    for name, colours, about in (("primary", GREEN, "Wide primary button, leaf green"),
                                 ("secondary", BLUE, "Wide secondary button, sky blue")):
        s.append(Sprite("button_" + name, (256, 128),
                        lambda c, k=colours: _wide_button(c, k, False),
                        about + "; sliced.", border=(48, 60, 48, 56)))
        s.append(Sprite("button_" + name + "_pressed", (256, 128),
                        lambda c, k=colours: _wide_button(c, k, True),
                        about + ", pressed: lower and slightly darker; sliced like it.",
                        border=(48, 60, 48, 56)))
    s.append(Sprite("button_round", (128, 128), lambda c: _round_button(c, ORANGE, False),
                    "Round icon button, warm orange (settings, home, close)."))
    s.append(Sprite("button_round_pressed", (128, 128), lambda c: _round_button(c, ORANGE, True),
                    "Round icon button, pressed."))
    for name in GLYPHS:
        s.append(Sprite("icon_" + name, (ICON_SIZE, ICON_SIZE),
                        lambda c, n=name: draw_icon_white(c, n),
                        "White %s glyph for round buttons (tintable)." % name.replace("_", " ")))
        s.append(Sprite("icon_" + name + "_color", (ICON_SIZE, ICON_SIZE),
                        lambda c, n=name: draw_icon_colour(c, n),
                        "Coloured %s icon with a white outline." % name.replace("_", " ")))
    s.append(Sprite("joystick_base", (256, 256), draw_joystick_base,
                    "Faint dashed ring of a pull's reach, with the anchor where the finger went down."))
    s.append(Sprite("pull_band", (64, 32), draw_pull_band,
                    "Rubber band from the anchor to the knob; sliced along its length.",
                    border=(15, 0, 15, 0)))
    s.append(Sprite("joystick_knob", (128, 128), draw_joystick_knob, "Glossy joystick knob."))
    tip = (HAND_TIP[0] / 128.0, 1.0 - HAND_TIP[1] / 160.0)
    s.append(Sprite("hand1", (128, 160), draw_hand1,
                    "Tutorial hand, raised; the pivot is the fingertip.", pivot=tip))
    s.append(Sprite("hand2", (128, 160), draw_hand2,
                    "Tutorial hand, pressing, with a press ring; the pivot is the fingertip.",
                    pivot=tip))
    s.append(Sprite("heart_full", (96, 96), draw_heart_full, "Full heart (the fill image)."))
    s.append(Sprite("heart_empty", (96, 96), draw_heart_empty,
                    "Empty heart outline behind the fill; same silhouette as heart_full."))
    s.append(Sprite("coin", (96, 96), draw_coin, "Acorn, the coin icon."))
    s.append(Sprite("coin_gold", (96, 96), draw_gold_coin, "Gold coin with a star, the arena's coin icon."))
    s.append(Sprite("egg", (96, 96), draw_egg, "Egg icon."))
    s.append(Sprite("star", (64, 64), draw_star, "Small golden star for star bursts."))
    s.append(Sprite("star_large", (192, 192), draw_star,
                    "The golden star at three times the size, for the level-completed screen."))
    s.append(Sprite("indicator_arrow", (64, 64), draw_indicator_arrow,
                    "Overlay indicator arrow, pointing right; white with a dark rim (tintable)."))
    s.append(Sprite("star_large_empty", (192, 192), draw_star_empty,
                    "A star not earned, on the level-completed screen: star_large's outline, hollow."))
    s.append(Sprite("particle", (64, 64), draw_particle, "Soft round white particle, for tinting."))
    s.append(Sprite("bar", (48, 16), draw_bar,
                    "White pill of an arena enemy's health bar, for tinting; sliced.", border=(8, 0, 8, 0)))
    s.append(Sprite("alert", (64, 64), draw_alert, "Arena enemy's attack marker: a red badge with a white \"!\"."))
    s.append(Sprite("vignette", (256, 512), draw_vignette,
                    "Danger flash: red edges fading to a clear centre; stretched to the screen."))
    s.append(Sprite("toggle_on", (128, 64), lambda c: _toggle(c, True), "Toggle switch, on."))
    s.append(Sprite("toggle_off", (128, 64), lambda c: _toggle(c, False), "Toggle switch, off."))
    s.extend(_theme_cards())
    return s


SPRITES = _catalogue()
BY_NAME = {s.name: s for s in SPRITES}


def _render_one(name):
    return name, BY_NAME[name].render()


def _render_flag(code):
    import flags
    return code, flags.render(code)


def render_flags(jobs=None):
    """{country code: (RGBA bytes, PNG bytes)} of every flag in flags.py."""
    import flags
    with Pool(jobs) as pool:
        return dict(pool.map(_render_flag, sorted(flags.FLAGS)))


def flag_outputs(renders, folder):
    """{path: bytes} of the flags and their sidecars in `folder`."""
    sidecar = (json.dumps({"border": [0, 0, 0, 0], "pixelsPerUnit": PIXELS_PER_UNIT, "pivot": [0.5, 0.5]})
               + "\n").encode("ascii")
    files = {}
    for code, (_, png) in renders.items():
        files[os.path.join(folder, code + ".png")] = png
        files[os.path.join(folder, code + ".json")] = sidecar
    return files


def render_all(names, jobs=None):
    """{name: (RGBA bytes, PNG bytes)}; sprites are independent, so they render in parallel."""
    if jobs == 1 or len(names) == 1:
        return dict(_render_one(n) for n in names)
    with Pool(jobs) as pool:
        return dict(pool.map(_render_one, names))


# ---------------------------------------------------------------------------
# Contact sheet: every sprite on light and dark ground, and the sliced sprites
# stretched, to judge the art and the borders at a glance. Not an asset.

def _blit(sheet, sw, sprite_rgba, w, h, ox, oy, tw=None, th=None, border=(0, 0, 0, 0)):
    """Draws a sprite at (ox, oy), nine-sliced to tw x th."""
    tw, th = tw or w, th or h
    left, bottom, right, top = border

    def source(t, total, lo, hi, size):
        if t < lo:
            return t
        if t >= total - hi:
            return t - total + size
        mid_t, mid_s = total - lo - hi, size - lo - hi
        return min(size - hi - 1, lo + int((t - lo + 0.5) * mid_s / mid_t))
    for y in range(th):
        sy = source(y, th, top, bottom, h)
        for x in range(tw):
            sx = source(x, tw, left, right, w)
            k = 4 * (sy * w + sx)
            a = sprite_rgba[k + 3] / 255.0
            if a == 0.0:
                continue
            d = 3 * ((oy + y) * sw + ox + x)
            for q in range(3):
                sheet[d + q] = int(round(sprite_rgba[k + q] * a + sheet[d + q] * (1.0 - a)))


def contact_sheet(renders, path):
    decoded = {n: BY_NAME[n].size + (rgba,) for n, (rgba, _) in renders.items()}
    pad, width = 16, 1200
    places, x, y, row_h = [], pad, pad, 0
    for name in [s.name for s in SPRITES if s.name in decoded]:
        w, h, _ = decoded[name]
        if x + w + pad > width:
            x, y, row_h = pad, y + row_h + pad, 0
        places.append((name, x, y))
        x += w + pad
        row_h = max(row_h, h)
    extra_y = y + row_h + pad
    height = extra_y + 300
    sheet = bytearray(width * height * 3)
    for j in range(height):
        for i in range(width):
            ground = (0x8E, 0xD6, 0xF5) if j < extra_y else (0x6F, 0xB8, 0x48)
            if ((i // 16) + (j // 16)) % 2 and j < extra_y and i > width // 2:
                ground = (0x3B, 0x35, 0x53)
            sheet[3 * (j * width + i):3 * (j * width + i) + 3] = bytes(ground)
    for name, px, py in places:
        w, h, rgba = decoded[name]
        _blit(sheet, width, rgba, w, h, px, py)
    # (sprite, x, y, width, height): sliced sprites stretched, icons on buttons, the
    # hearts side by side as the HUD shows them.
    y = extra_y
    demos = [("panel", 16, y + 10, 420, 270), ("button_primary", 40, y + 20, 370, 128),
             ("button_secondary", 40, y + 150, 300, 128),
             ("button_primary_pressed", 460, y + 10, 200, 128),
             ("button_round", 700, y + 10, None, None), ("icon_settings", 700, y + 4, None, None),
             ("button_round", 840, y + 10, None, None), ("icon_home", 840, y + 4, None, None),
             ("button_round_pressed", 980, y + 10, None, None),
             ("icon_close", 980, y + 9, None, None),
             ("heart_empty", 700, y + 160, None, None), ("heart_full", 800, y + 160, None, None),
             ("heart_empty", 900, y + 160, None, None),
             ("toggle_on", 460, y + 150, None, None), ("toggle_off", 460, y + 220, None, None)]
    for name, px, py, tw, th in demos:
        if name in decoded:
            w, h, rgba = decoded[name]
            _blit(sheet, width, rgba, w, h, px, py, tw, th, BY_NAME[name].border)
    raw = bytearray()
    for j in range(height):
        raw.append(0)
        raw += sheet[j * width * 3:(j + 1) * width * 3]
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
                + _chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + _chunk(b"IEND", b""))


# ---------------------------------------------------------------------------
# Files

def default_out():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, "..", "..", "assets", "Sprites"))


def readme():
    lines = [
        "# Sprites",
        "",
        "The user-interface art of Towerbird, drawn by `tools/spritegen/spritegen.py`",
        "(Python 3, standard library only) from signed-distance shapes with 4 x 4",
        "supersampled edges. Do not edit these files by hand: change the generator and",
        "remake them all with",
        "",
        "    tools/spritegen/make-sprites",
        "",
        "which also rewrites this page. `tools/spritegen/make-sprites --check` tells whether",
        "the committed files still match the generator; `--only NAME...` remakes a few;",
        "`--sheet FILE.png` draws a contact sheet of them all to judge by eye (never an",
        "asset). The generator's own checks run with",
        "`python3 -m unittest discover -s tools/spritegen`.",
        "",
        "Every sprite is an 8-bit RGBA PNG with a JSON sidecar of the same name:",
        "`border` is the nine-slice border in pixels as [left, bottom, right, top] (all zero",
        "when the sprite is not sliced), `pixelsPerUnit` is %d, and `pivot` is the point"
        % PIXELS_PER_UNIT,
        "the sprite is placed by, 0..1 from the bottom left. White sprites (icons, the dim",
        "square, the particle) are meant to be tinted by the image colour.",
        "",
        "The same run draws the leaderboard's country flags (`tools/spritegen/flags.py`) into",
        "`assets/Flags/`, one 96 x 64 sticker per country code of the leaderboard database,",
        "named after the code (`Flags/DE`).",
        "",
        "| File | Size | Border | What it is |",
        "|---|---|---|---|",
    ]
    for s in SPRITES:
        border = "-" if not any(s.border) else " ".join(str(b) for b in s.border)
        lines.append("| %s.png | %d x %d | %s | %s |"
                     % (s.name, s.size[0], s.size[1], border, s.about))
    return ("\n".join(lines) + "\n").encode("utf-8")


def outputs(renders):
    """{file name: bytes} for the given renders, their sidecars and, when all were
    rendered, the README."""
    files = {}
    for name, (_, png) in renders.items():
        files[name + ".png"] = png
        files[name + ".json"] = BY_NAME[name].sidecar()
    if len(renders) == len(SPRITES):
        files["README.md"] = readme()
    return files


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=default_out(), help="folder for the sprites")
    parser.add_argument("--only", nargs="+", metavar="NAME", help="sprites to make (no .png)")
    parser.add_argument("--check", action="store_true",
                        help="compare the files in --out with a fresh render instead of writing")
    parser.add_argument("--sheet", metavar="PNG", help="also write a contact sheet here")
    parser.add_argument("--jobs", type=int, default=None, help="parallel renders")
    args = parser.parse_args(argv)
    names = args.only or [s.name for s in SPRITES]
    unknown = [n for n in names if n not in BY_NAME]
    if unknown:
        parser.error("unknown sprite(s): %s; known: %s" % (", ".join(unknown), ", ".join(BY_NAME)))
    renders = render_all(names, args.jobs)
    files = outputs(renders)
    paths = {os.path.join(args.out, fname): data for fname, data in sorted(files.items())}
    if not args.only:
        paths.update(flag_outputs(render_flags(args.jobs), os.path.join(os.path.dirname(args.out), "Flags")))
    if args.check:
        stale = [os.path.relpath(p, os.path.dirname(args.out)) for p in committed.stale(paths)]
        if stale:
            print("out of date (run tools/spritegen/make-sprites): " + ", ".join(stale))
            return 1
        print("%d files match the generator" % len(paths))
        return 0
    committed.write(paths)
    if args.sheet:
        contact_sheet(renders, args.sheet)
    print("wrote %d files to %s" % (len(paths), os.path.dirname(args.out)))
    return 0


if __name__ == "__main__":
    sys.exit(main())

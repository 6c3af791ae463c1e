"""Checks of the sprite generator and of the sprites committed from it. Run with

    python3 -m unittest discover -s tools/spritegen

They are not part of the build: the PNG files are committed assets, and these checks
are for whoever changes the generator. The PNG reader here is the test's own, so a
fault in the generator's writer cannot hide behind the same fault in a reader.
"""

import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

import spritegen as gen

SPRITES_DIR = gen.default_out()
HERE = os.path.dirname(os.path.abspath(__file__))

ICONS = ["settings", "home", "close", "restart", "play", "sound_on", "sound_off",
         "music_on", "music_off", "vibrate_on", "vibrate_off", "edit", "trophy"]
# The sizes the screens are laid out for.
SIZES = dict(
    [("panel", (128, 128)), ("row", (64, 48)), ("dim", (4, 4)),
     ("button_primary", (256, 128)), ("button_primary_pressed", (256, 128)),
     ("button_secondary", (256, 128)), ("button_secondary_pressed", (256, 128)),
     ("button_round", (128, 128)), ("button_round_pressed", (128, 128)),
     ("joystick_base", (256, 256)), ("joystick_knob", (128, 128)),
     ("hand1", (128, 160)), ("hand2", (128, 160)),
     ("heart_full", (96, 96)), ("heart_empty", (96, 96)), ("coin", (96, 96)), ("egg", (96, 96)),
     ("star", (64, 64)), ("star_large", (192, 192)), ("particle", (64, 64)), ("vignette", (256, 512)),
     ("toggle_on", (128, 64)), ("toggle_off", (128, 64))]
    + [(stem + v, (256, 128)) for stem, _, _, _, variants in gen.THEME_CARDS
       for v in [""] + ["_" + x for x in variants]]
    + [("icon_" + n, (128, 128)) for n in ICONS]
    + [("icon_" + n + "_color", (128, 128)) for n in ICONS])
# Sprites that fill their whole rectangle on purpose.
EDGE_TO_EDGE = {"dim", "vignette"}


def read_png(data):
    """(width, height, RGBA rows) of an 8-bit RGBA PNG, checking every chunk's CRC."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("no PNG signature")
    pos, idat, header, kinds = 8, b"", None, []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise ValueError("CRC mismatch in %s" % kind)
        kinds.append(kind)
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if kinds[0] != b"IHDR" or kinds[-1] != b"IEND":
        raise ValueError("chunks out of order: %s" % kinds)
    width, height, depth, colour_type, _, _, interlace = header
    if (depth, colour_type, interlace) != (8, 6, 0):
        raise ValueError("not 8-bit RGBA: %s" % (header,))
    raw = zlib.decompress(idat)
    stride = width * 4
    if len(raw) != height * (stride + 1):
        raise ValueError("image data is %d bytes, not %d" % (len(raw), height * (stride + 1)))
    rows, prev = [], [0] * stride
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = list(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            up_left = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + prev[i]) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + prev[i]) // 2) & 255
            elif kind == 4:
                p = left + prev[i] - up_left
                pa, pb, pc = abs(p - left), abs(p - prev[i]), abs(p - up_left)
                pred = left if pa <= pb and pa <= pc else prev[i] if pb <= pc else up_left
                row[i] = (row[i] + pred) & 255
            elif kind != 0:
                raise ValueError("unknown filter %d" % kind)
        rows.append(row)
        prev = row
    return width, height, rows


def pixel(rows, x, y):
    return tuple(rows[y][4 * x:4 * x + 4])


def premultiplied(rows, x, y):
    r, g, b, a = pixel(rows, x, y)
    return (r * a / 255.0, g * a / 255.0, b * a / 255.0, float(a))


def difference(p, q):
    return max(abs(a - b) for a, b in zip(p, q))


class PngWriter(unittest.TestCase):
    def test_every_filter_round_trips(self):
        # Flat runs favour Sub, vertical ramps Up, diagonal ramps Paeth and Average:
        # together they make the writer pick every filter at least once.
        w, h = 24, 40
        rgba = bytearray()
        for y in range(h):
            for x in range(w):
                band = y // 8
                v = (7, 9 * x, 11 * y, 5 * x + 3 * y, (x * x + y * 13) % 256)[band]
                rgba += bytes(((v + 40) & 255, v & 255, (v * 3) & 255, (255 - v) & 255))
        data = gen.encode_png(w, h, bytes(rgba))
        width, height, rows = read_png(data)
        self.assertEqual((width, height), (w, h))
        self.assertEqual(bytes(b for row in rows for b in row), bytes(rgba))
        filters = set(zlib.decompress(read_idat(data))[y * (4 * w + 1)] for y in range(h))
        self.assertGreaterEqual(len(filters), 3, filters)


def read_idat(data):
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    return idat


class Shapes(unittest.TestCase):
    """Signed distances at points whose answer is known by hand: a wrong sign turns a
    shape inside out, a wrong distance blurs or thins its edge."""

    CASES = [
        # shape, point, expected distance
        (gen.circle(0, 0, 2), (3, 0), 1.0),
        (gen.circle(0, 0, 2), (0, 0), -2.0),
        (gen.box(0, 0, 2, 1, 0), (3, 0), 1.0),
        (gen.box(0, 0, 2, 1, 0), (0, 0.5), -0.5),
        (gen.box(0, 0, 2, 1, 0.5), (2, 1), math.sqrt(0.5) - 0.5),
        (gen.capsule(0, 0, 4, 0, 1), (2, 3), 2.0),
        (gen.capsule(0, 0, 4, 0, 1), (-2, 0), 1.0),
        (gen.polygon([(0, 0), (4, 0), (0, 4)]), (1, 1), -1.0),
        (gen.polygon([(0, 0), (4, 0), (0, 4)]), (-1, 2), 1.0),
        (gen.polygon([(0, 0), (4, 0), (0, 4)], 0.5), (-1, 2), 0.5),
        # an arc from the right (0 deg) clockwise to the bottom (90 deg), y down
        (gen.arc(0, 0, 2, 0, 90, 0.25), (0, 2.5), 0.25),
        (gen.arc(0, 0, 2, 0, 90, 0.25), (0, -2), 2.0 * math.sqrt(2) - 0.25),
        (gen.arc(0, 0, 2, 300, 420, 0.25), (2, 0), -0.25),
        (gen.egg(0, 0, 2, 1), (0, 1.0), -1.0),
    ]

    def test_distances(self):
        for shape, (x, y), expected in self.CASES:
            with self.subTest(point=(x, y), expected=expected):
                self.assertAlmostEqual(shape(x, y), expected, places=6)

    def test_heart_points_down_with_two_lobes_on_top(self):
        h = gen.heart(0.0, 0.0, 10.0)
        self.assertLess(h(0.0, 4.0), 0.0)          # near the point, below the centre
        self.assertGreater(h(0.0, 6.5), 0.0)       # past the point
        self.assertGreater(h(0.0, -5.0), 0.0)      # the notch between the lobes
        self.assertLess(h(2.5, -5.0), 0.0)         # a lobe
        self.assertLess(h(-2.5, -5.0), 0.0)

    def test_centred_glyphs_sit_on_the_origin(self):
        for name in ICONS:
            with self.subTest(icon=name):
                x0, y0, x1, y1 = gen.bounds(gen.union(*gen.glyph(name).values()))
                nudge = 0.06 if name == "play" else 0.03
                self.assertLess(abs(x0 + x1) / 2.0, nudge)
                self.assertLess(abs(y0 + y1) / 2.0, 0.03)


class CommittedSprites(unittest.TestCase):
    """The committed files, read back with the test's own reader, against the
    generator's catalogue and a fresh render."""

    @classmethod
    def setUpClass(cls):
        cls.renders = gen.render_all([s.name for s in gen.SPRITES])
        cls.files = gen.outputs(cls.renders)
        cls.images = {}
        for s in gen.SPRITES:
            path = os.path.join(SPRITES_DIR, s.name + ".png")
            if os.path.exists(path):
                with open(path, "rb") as f:
                    cls.images[s.name] = read_png(f.read())

    def sidecar(self, name):
        with open(os.path.join(SPRITES_DIR, name + ".json")) as f:
            return json.load(f)

    def test_folder_holds_exactly_the_catalogue(self):
        on_disk = set(os.listdir(SPRITES_DIR))
        self.assertEqual(on_disk, set(self.files), "run tools/spritegen/make-sprites")

    def test_sizes_are_the_layout_sizes(self):
        self.assertEqual(set(SIZES), set(gen.BY_NAME))
        for name, size in SIZES.items():
            with self.subTest(sprite=name):
                self.assertIn(name, self.images)
                self.assertEqual(self.images[name][:2], size)

    def test_committed_pixels_match_a_fresh_render(self):
        # One step of rounding is allowed: another machine's maths library may round
        # a transcendental function differently in the last bit.
        for name, (rgba, _) in self.renders.items():
            with self.subTest(sprite=name):
                w, h, rows = self.images[name]
                flat = [b for row in rows for b in row]
                worst = max(abs(a - b) for a, b in zip(flat, rgba))
                self.assertLessEqual(worst, 1, "run tools/spritegen/make-sprites")

    def test_corners_are_transparent(self):
        for name, (w, h, rows) in self.images.items():
            if name in EDGE_TO_EDGE:
                continue
            with self.subTest(sprite=name):
                for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
                    self.assertEqual(pixel(rows, x, y)[3], 0, (x, y))

    # sprite, point as fractions of the size, lowest and highest alpha (0..255)
    PROBES = [
        ("vignette", (0.5, 0.5), 0, 0),
        ("vignette", (0.0, 0.5), 150, 255),
        ("vignette", (0.5, 0.0), 150, 255),
        ("dim", (0.5, 0.5), 255, 255),
        ("particle", (0.5, 0.5), 240, 255),
        ("joystick_base", (0.5, 0.5), 10, 80),
        ("heart_empty", (0.5, 0.5), 40, 140),
        ("heart_full", (0.5, 0.5), 255, 255),
        ("panel", (0.5, 0.5), 255, 255),
        ("button_primary", (0.5, 0.5), 255, 255),
    ]

    def test_translucency_where_it_is_meant(self):
        for name, (fx, fy), lo, hi in self.PROBES:
            with self.subTest(sprite=name, at=(fx, fy)):
                w, h, rows = self.images[name]
                a = pixel(rows, min(int(fx * w), w - 1), min(int(fy * h), h - 1))[3]
                self.assertTrue(lo <= a <= hi, "alpha %d not in %d..%d" % (a, lo, hi))

    def test_white_icons_are_white_and_centred(self):
        for name in ICONS:
            with self.subTest(icon=name):
                w, h, rows = self.images["icon_" + name]
                solid = [(x, y) for y in range(h) for x in range(w) if pixel(rows, x, y)[3] == 255]
                self.assertTrue(all(pixel(rows, x, y)[:3] == (255, 255, 255) for x, y in solid),
                                "a tint must reach every opaque pixel unchanged")
                xs, ys = [p[0] for p in solid], [p[1] for p in solid]
                self.assertLessEqual(abs((min(xs) + max(xs) + 1) / 2.0 - w / 2.0), 3.0)
                self.assertLessEqual(abs((min(ys) + max(ys) + 1) / 2.0 - h / 2.0), 2.0)

    def test_sidecars(self):
        for s in gen.SPRITES:
            with self.subTest(sprite=s.name):
                data = self.sidecar(s.name)
                self.assertEqual(data["pixelsPerUnit"], 100)
                left, bottom, right, top = data["border"]
                w, h = SIZES[s.name]
                self.assertTrue(all(b >= 0 for b in data["border"]))
                if any(data["border"]):
                    self.assertLess(left + right, w)
                    self.assertLess(top + bottom, h)
                self.assertTrue(all(0.0 <= p <= 1.0 for p in data["pivot"]))

    def test_sliced_sprites_stretch_without_showing_it(self):
        """Inside the middle band of a nine-slice every row must repeat across the band
        (horizontal stretch), and down the band no column may change more than the
        middle column does (vertical stretch: the vertical gradient is shared, the
        outline must be straight). A border that is too small puts a rounded corner
        where it smears."""
        sliced = [s.name for s in gen.SPRITES if any(s.border)]
        self.assertIn("panel", sliced)
        self.assertIn("button_primary", sliced)
        for name in sliced:
            with self.subTest(sprite=name):
                w, h, rows = self.images[name]
                left, bottom, right, top = self.sidecar(name)["border"]
                for y in range(h):
                    ref = premultiplied(rows, left, y)
                    for x in range(left, w - right):
                        self.assertLessEqual(difference(premultiplied(rows, x, y), ref), 2,
                                             "row %d changes at x %d" % (y, x))
                mid = w // 2
                for x in range(w):
                    ref = premultiplied(rows, x, top)
                    for y in range(top, h - bottom):
                        allowed = difference(premultiplied(rows, mid, y),
                                             premultiplied(rows, mid, top)) + 3
                        self.assertLessEqual(difference(premultiplied(rows, x, y), ref), allowed,
                                             "column %d changes at y %d" % (x, y))

    def test_hand_pivot_is_on_the_fingertip(self):
        # The screens place the hand by its pivot on the spot to touch: the pivot must
        # be on the glove, just below the outline of the tip of the finger.
        for name in ("hand1", "hand2"):
            with self.subTest(sprite=name):
                w, h, rows = self.images[name]
                px, py = self.sidecar(name)["pivot"]
                x, y = int(px * w), int((1.0 - py) * h)
                r, g, b, a = pixel(rows, x, y)
                self.assertEqual(a, 255)
                self.assertGreater(min(r, g, b), 200, "not on the glove")
                above = [pixel(rows, x, yy) for yy in range(y - 1, max(y - 17, -1), -1)]
                self.assertTrue(any(p[3] == 255 and max(p[:3]) < 100 for p in above),
                                "no outline within 16 pixels above the pivot")


class Regeneration(unittest.TestCase):
    def test_another_process_writes_identical_bytes(self):
        # A different hash seed changes the order of any set or dict walked by hash;
        # nothing the generator writes may depend on it.
        fresh = gen.outputs(gen.render_all([s.name for s in gen.SPRITES]))
        with tempfile.TemporaryDirectory() as out:
            env = dict(os.environ, PYTHONHASHSEED="4321")
            subprocess.run([sys.executable, os.path.join(HERE, "spritegen.py"), "--out", out],
                           check=True, env=env, stdout=subprocess.DEVNULL)
            written = {}
            for fname in os.listdir(out):
                with open(os.path.join(out, fname), "rb") as f:
                    written[fname] = f.read()
        self.assertEqual(set(written), set(fresh))
        for fname, data in fresh.items():
            with self.subTest(file=fname):
                self.assertEqual(written[fname], data)


if __name__ == "__main__":
    unittest.main()

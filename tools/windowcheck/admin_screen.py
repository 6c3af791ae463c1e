#!/usr/bin/env python3
"""Checks the administrator's screen in the game's real window with the real mouse and
keyboard, through X (the XTest extension), the way a tester reaches it.

Two runs of the game at 540 x 960: one without --dev, where the settings show no
administrator's button; one with --dev, where the button opens the screen and every row
is used by mouse (the arrows, the switches, a colour typed into every colour row, a
reset, the frame-rate row, then reset-all), reading back the store the game wrote. Screenshots of both go
to the folder given.

    xvfb-run -a -s "-screen 0 540x960x24" tools/windowcheck/admin_screen.py build/release/pictures

Needs the release build (where --dev makes the development build), libX11, libXtst and
ImageMagick's `import` and `convert`. Exits 1 naming every check that failed.
"""
import ctypes
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
GAME = ROOT / "build" / "release" / "src" / "towerbird"
WIDTH, HEIGHT = 540, 960

# Screen points (from the bottom left) of the 540 x 960 layout of assets/UI.
SETTINGS_BUTTON = (476, 896)
ADMIN_BUTTON = (270, 284)
ROW_TOP, ROW_STEP = 820, 56          # the first row's middle and the distance between rows
RESET_X, NEXT_X, PREVIOUS_X, FIELD_X = 476, 420, 368, 399
RESET_ALL = (270, 62)
FIELD_END_X = 446
ROWS = ["theme", "cold", "sandColor", "topColor", "bottomColor", "frameColor", "playerColor",
        "enemyColor", "skin", "UI", "tutorial", "quality", "fps"]


# A colour typed into every colour row (in lower case: the row stores it in upper case).
COLOURS = {"sandColor": "12AB34", "topColor": "2255CC", "bottomColor": "FFEE99", "frameColor": "553311",
           "playerColor": "FF8800", "enemyColor": "8800FF"}


def row_y(name):
    return ROW_TOP - ROWS.index(name) * ROW_STEP


class Desk:
    """The X pointer and keyboard."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.display = ctypes.c_void_p(self.x11.XOpenDisplay(None))
        if not self.display:
            raise SystemExit("admin_screen: no X display (run it under xvfb-run)")

    def click(self, point, wait=0.35):
        x, y = point
        self.xtst.XTestFakeMotionEvent(self.display, -1, int(x), int(HEIGHT - y), 0)
        self.x11.XFlush(self.display)
        time.sleep(0.08)
        for down in (1, 0):
            self.xtst.XTestFakeButtonEvent(self.display, 1, down, 0)
            self.x11.XFlush(self.display)
            time.sleep(0.08)
        time.sleep(wait)

    def type(self, text):
        for ch in text:
            self.key({"\n": "Return"}.get(ch, ch))

    def key(self, name):
        code = self.x11.XKeysymToKeycode(self.display, ctypes.c_ulong(self.x11.XStringToKeysym(name.encode())))
        for down in (1, 0):
            self.xtst.XTestFakeKeyEvent(self.display, code, down, 0)
            self.x11.XFlush(self.display)
            time.sleep(0.06)


def pixel(shot, point):
    x, y = point
    out = subprocess.run(["convert", f"{shot}[1x1+{x}+{HEIGHT - 1 - y}]", "-format", "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]", "info:"],
                         capture_output=True, text=True, check=True).stdout
    return tuple(int(v) for v in out.split())


def read_store(folder):
    values = {}
    store = Path(folder) / "prefs.store"
    for line in store.read_text().splitlines()[1:]:
        parts = line.split(" ", 2)
        if len(parts) == 3 and len(parts[0]) == 1:
            values[parts[1]] = int(parts[2]) if parts[0] == "i" else parts[2]
    return values


def run_game(data, extra):
    return subprocess.Popen([str(GAME), "--assets", str(ROOT / "assets"), "--data-dir", data,
                             "--window", f"{WIDTH}x{HEIGHT}"] + extra,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def screenshot(path):
    subprocess.run(["import", "-window", "root", str(path)], check=False)


def without_dev(desk, out, failures):
    with tempfile.TemporaryDirectory() as data:
        game = run_game(data, [])
        time.sleep(3.0)
        desk.click(SETTINGS_BUTTON, 1.2)
        shot = out / "window_settings_release.png"
        screenshot(shot)
        game.terminate()
        game.wait(timeout=10)
    r, g, b = pixel(shot, ADMIN_BUTTON)
    if not (g > r + 40 and g > b):
        print("ok: no administrator's button without --dev")
    else:
        failures.append("without --dev the settings show the administrator's button (%d %d %d)" % (r, g, b))


def with_dev(desk, out, failures):
    with tempfile.TemporaryDirectory() as data:
        game = run_game(data, ["--dev"])
        time.sleep(3.0)
        desk.click(SETTINGS_BUTTON, 1.2)
        r, g, b = pixel_now(out / "window_settings_dev.png", ADMIN_BUTTON)
        if not g > r + 40:
            failures.append("with --dev the settings show no green administrator's button (%d %d %d)" % (r, g, b))
        desk.click(ADMIN_BUTTON, 1.2)
        screenshot(out / "window_admin_open.png")
        desk.click((NEXT_X, row_y("theme")))
        desk.click((NEXT_X, row_y("theme")))
        desk.click((PREVIOUS_X, row_y("theme")))
        desk.click((200, row_y("cold")))
        for row, colour in COLOURS.items():
            # The caret goes where the pointer went down: at the field's right end, then
            # back over all of it.
            desk.click((FIELD_END_X, row_y(row)), 0.5)
            for _ in range(12):
                desk.key("BackSpace")
            desk.type(colour.lower() + "\n")
            time.sleep(0.3)
        desk.click((NEXT_X, row_y("skin")))
        desk.click((RESET_X, row_y("skin")))
        desk.click((200, row_y("UI")))
        desk.click((NEXT_X, row_y("tutorial")))
        desk.click((NEXT_X, row_y("quality")))
        desk.click((200, row_y("fps")))
        time.sleep(0.5)
        screenshot(out / "window_admin_used.png")
        used = read_store(data)
        desk.click(RESET_ALL, 0.8)
        screenshot(out / "window_admin_reset.png")
        game.terminate()
        game.wait(timeout=10)
        reset = read_store(data)
    expected = {"themeChanged": 1, "themeIndex": 1, "coldChanged": 1, "skinChanged": 0, "UIChanged": 1,
                "tutorialChanged": 1, "tutorialIndex": 1, "qualityChanged": 1, "qualityIndex": 1, "show_fps_2021": 1}
    for row, colour in COLOURS.items():
        expected[row + "Changed"] = 1
        expected[row + "Color"] = colour
    compare(used, expected, "", failures)
    compare(reset, {row + "Changed": 0 for row in ROWS if row != "fps"}, "after reset-all: ", failures)


def compare(stored, expected, when, failures):
    for key, want in expected.items():
        got = stored.get(key)
        if got == want:
            print("ok: %s%s = %s" % (when, key, got))
        else:
            failures.append("%s%s is %r, expected %r" % (when, key, got, want))


def pixel_now(path, point):
    screenshot(path)
    return pixel(path, point)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    out.mkdir(parents=True, exist_ok=True)
    desk = Desk()
    failures = []
    without_dev(desk, out, failures)
    with_dev(desk, out, failures)
    for f in failures:
        print("FAILED: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

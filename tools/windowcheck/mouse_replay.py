#!/usr/bin/env python3
"""Plays a replay into the game's real window with the real mouse, through X.

The replays of assets/Replays are played headless by the tests, and in a window by
`towerbird --replay`, which feeds the touches in past the window system. This tool goes
the long way instead: it starts the game in a window and moves and clicks the X pointer
(the XTest extension) at the replay's times, so SDL, the pointer filter, the event
system and the joystick see what a person's mouse would make. At the end it keeps a
screenshot of the window.

    xvfb-run -a -s "-screen 0 540x960x24" tools/windowcheck/mouse_replay.py \\
        assets/Replays/Level1.replay build/level1-mouse.png [game options, e.g. --record FILE]

The game must be built (scripts/play builds it; TOWERBIRD names another build's
program, as the tests do); the tool needs libX11 and libXtst (the
X test extension), which an X server's machine has, and ImageMagick's `import`. Times are wall-clock: the game runs at
real time in a window, so a slow machine may tap a frame or two late.
"""
import ctypes
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
GAME = Path(os.environ.get("TOWERBIRD", ROOT / "build" / "release" / "src" / "towerbird"))
WIDTH, HEIGHT = 540, 960
FRAME = 1.0 / 60.0


def read_replay(path):
    touches = []
    for line in Path(path).read_text().splitlines():
        words = line.split()
        if len(words) == 4 and words[0].isdigit():
            touches.append((int(words[0]), words[1], float(words[2]), float(words[3])))
    return touches


TITLE = b"Towerbird"


class Mouse:
    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.display = ctypes.c_void_p(self.x11.XOpenDisplay(None))
        if not self.display:
            raise SystemExit("mouse_replay: no X display (run it under xvfb-run)")
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.root = self.x11.XDefaultRootWindow(self.display)
        self.origin = None

    def find_window(self, timeout):
        """Finds the game's window by its title and remembers where its inside starts on
        the screen: the window manager (or none) puts it anywhere, not at the corner."""
        x11 = self.x11
        x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                   ctypes.POINTER(ctypes.c_uint)]
        x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                              ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                              ctypes.POINTER(ctypes.c_ulong)]

        def windows(parent):
            root, up, children, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
            if not x11.XQueryTree(self.display, parent, ctypes.byref(root), ctypes.byref(up), ctypes.byref(children),
                                  ctypes.byref(count)):
                return []
            found = [children[i] for i in range(count.value)]
            if count.value:
                x11.XFree(children)
            return found

        def titled(window):
            name = ctypes.c_char_p()
            if x11.XFetchName(self.display, window, ctypes.byref(name)) and name.value:
                return name.value == TITLE
            return False

        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            stack = windows(self.root)
            while stack:
                w = stack.pop()
                if titled(w):
                    x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
                    x11.XTranslateCoordinates(self.display, w, self.root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                              ctypes.byref(child))
                    self.origin = (x.value, y.value)
                    return self.origin
                stack.extend(windows(w))
            time.sleep(0.1)
        raise SystemExit("mouse_replay: the game's window did not appear")

    def move(self, x, y):
        # The game's screen positions start at the bottom left of the window; X's at the
        # top left of the screen.
        ox, oy = self.origin
        self.xtst.XTestFakeMotionEvent(self.display, -1, ox + int(round(x)), oy + int(round(HEIGHT - y)), 0)
        self.x11.XFlush(self.display)

    def button(self, down):
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1 if down else 0, 0)
        self.x11.XFlush(self.display)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    touches = read_replay(sys.argv[1])
    level = next((l.split()[1] for l in Path(sys.argv[1]).read_text().splitlines() if l.startswith("level ")), "1")
    shot = Path(sys.argv[2]).resolve()
    with tempfile.TemporaryDirectory() as data:
        game = subprocess.Popen([str(GAME), "--assets", str(ROOT / "assets"), "--data-dir", data, "--level", level,
                                 "--window", f"{WIDTH}x{HEIGHT}"] + sys.argv[3:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        mouse = Mouse()
        origin = mouse.find_window(timeout=20.0)
        time.sleep(3.0)  # the loader hands over to the game scene
        start = time.monotonic() - touches[0][0] * FRAME
        for frame, phase, x, y in touches:
            delay = start + frame * FRAME - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            mouse.move(x, y)
            if phase == "down":
                mouse.button(True)
            elif phase == "up":
                mouse.button(False)
        time.sleep(6.0)  # the goal's celebration, then the completed level's screen
        subprocess.run(["import", "-window", "root", str(shot)], check=False)
        if game.poll() is not None:
            print(f"mouse_replay: the game ended early with status {game.returncode}", file=sys.stderr)
            return 1
        game.terminate()
        game.wait(timeout=10)
    print(f"mouse_replay: played {len(touches)} touches of {sys.argv[1]} into the window at {origin}; "
          f"the screen is in {shot}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

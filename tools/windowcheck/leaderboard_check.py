#!/usr/bin/env python3
"""Opens the leaderboard in the game's real window with the real mouse, through X, and
keeps pictures of it: the main menu's trophy button opens the board, the count runs,
the close button returns to the menu. Each step is checked on the window's pixels (the
player's gold row is there while the board is open and gone after closing).

    xvfb-run -a -s "-screen 0 540x960x24" tools/windowcheck/leaderboard_check.py OUT_FOLDER [--offline]

With --offline the game starts without a connection and the board shows its notice
instead of the rows. Needs what mouse_replay.py needs (libX11, libXtst, ImageMagick).
"""
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from mouse_replay import GAME, HEIGHT, ROOT, WIDTH, Mouse  # noqa: E402

# Screen points from the bottom left, as the game counts them, for the 540 x 960 window.
TROPHY = (64, HEIGHT - 64)
CLOSE = (498, 844)
MY_ROW = (350, 331)


def pixel(shot, point):
    """(r, g, b) in 0..255 of a screenshot at a screen point."""
    x, y = point[0], HEIGHT - point[1]
    out = subprocess.run(["convert", str(shot), "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                         capture_output=True, text=True, check=True).stdout
    values = out.splitlines()[-1].split("(")[1].split(")")[0].split(",")
    return tuple(int(float(v)) for v in values[:3])


def gold(rgb):
    return rgb[0] > 200 and rgb[1] > 150 and rgb[2] < 110


def click(mouse, point):
    mouse.move(*point)
    time.sleep(0.1)
    mouse.button(True)
    time.sleep(0.08)
    mouse.button(False)


def shoot(folder, name):
    shot = folder / (name + ".png")
    subprocess.run(["import", "-window", "root", str(shot)], check=True)
    return shot


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    folder = Path(sys.argv[1]).resolve()
    folder.mkdir(parents=True, exist_ok=True)
    offline = "--offline" in sys.argv[2:]
    suffix = "_offline" if offline else ""
    failures = []
    with tempfile.TemporaryDirectory() as data:
        game = subprocess.Popen([str(GAME), "--assets", str(ROOT / "assets"), "--data-dir", data,
                                 "--window", f"{WIDTH}x{HEIGHT}"] + sys.argv[2:],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        mouse = Mouse()
        time.sleep(4.0)  # the window opens, the loader hands over to the game scene
        menu = shoot(folder, "window_menu" + suffix)
        click(mouse, TROPHY)
        time.sleep(1.9)
        mid = shoot(folder, "window_leaderboard_mid" + suffix)
        time.sleep(3.5)
        end = shoot(folder, "window_leaderboard_end" + suffix)
        click(mouse, CLOSE)
        time.sleep(1.2)
        closed = shoot(folder, "window_closed" + suffix)
        game.terminate()
        game.wait(timeout=10)
    if gold(pixel(menu, MY_ROW)):
        failures.append("the menu already shows a gold row")
    for shot in (mid, end):
        if gold(pixel(shot, MY_ROW)) == offline:
            failures.append(f"{shot.name}: the player's row is {'shown' if offline else 'missing'}")
    if gold(pixel(closed, MY_ROW)):
        failures.append("the board is still open after the close button")
    for f in failures:
        print("leaderboard_check: " + f)
    print(f"leaderboard_check: {'FAILED' if failures else 'ok'}; pictures in {folder}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

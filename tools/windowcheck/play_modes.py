#!/usr/bin/env python3
"""Plays the earlier climber or the arena to a win in the game's real window with the
real mouse, through X (the XTest extension), and says whether it was won.

The game runs with --verbose, which prints each change of the game state; the tool reads
those lines as they come, so it knows when play began and how the round ended instead of
guessing from pictures.

  arena    Clicks "tap to play" on the menu, then keeps clicking the middle of the window
           at a fighter's pace (every 16 frames) until the level is completed, or the
           fighter is out of hearts, or two minutes have passed.
  climber  Plays the climb in tools/windowcheck/earlier_climber.replay (its comment says
           how it was made): each touch at its frame's game time, as the moving face
           runs from the game's first frame.

    xvfb-run -a -s "-screen 0 540x960x24" tools/windowcheck/play_modes.py arena build/arena-mouse.png
    xvfb-run -a -s "-screen 0 540x960x24" tools/windowcheck/play_modes.py climber build/climber-mouse.png

A screenshot of the window (the win's card) goes to the file given. Exits 0 after a win
and prints "won"; 1 otherwise, with the state lines the game printed. Needs the build
(TOWERBIRD names another build's program), libX11, libXtst and ImageMagick's `import`.
"""
import queue
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

import mouse_replay
from mouse_replay import GAME, ROOT, FRAME, Mouse, read_replay

SCENES = {"arena": "Scenes/Arena", "climber": "Scenes/EarlierClimber"}
REPLAY = Path(__file__).resolve().parent / "earlier_climber.replay"
WIDTH, HEIGHT = mouse_replay.WIDTH, mouse_replay.HEIGHT


class Game:
    """The game in a window, its state lines read on a thread of their own with the
    time each arrived."""

    def __init__(self, scene, data):
        self.process = subprocess.Popen(
            [str(GAME), "--assets", str(ROOT / "assets"), "--data-dir", data, "--scene", scene, "--window",
             f"{WIDTH}x{HEIGHT}", "--verbose"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.lines = queue.Queue()
        self.seen = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            if line.startswith("frame "):
                self.lines.put((time.monotonic(), line.rstrip()))

    def poll(self):
        """Takes in the state lines that came since the last call."""
        while True:
            try:
                self.seen.append(self.lines.get_nowait())
            except queue.Empty:
                return

    def wait_for(self, word, timeout):
        """The first state line holding `word` and the time it arrived, or None."""
        deadline = time.monotonic() + timeout
        while True:
            self.poll()
            for at, line in self.seen:
                if word in line.split():
                    return at, line
            if time.monotonic() >= deadline:
                return None
            time.sleep(0.005)

    def state_is(self, word):
        self.poll()
        return any(word in line.split() for _, line in self.seen)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)


def click(mouse, x, y):
    mouse.move(x, y)
    mouse.button(True)
    time.sleep(FRAME * 1.5)
    mouse.button(False)


def play_arena(game, mouse):
    if game.wait_for("mainMenu", 20.0) is None:
        return
    time.sleep(1.5)  # the menu settles
    middle = (WIDTH / 2, HEIGHT * 0.45)
    click(mouse, *middle)  # "tap to play"
    if game.wait_for("game", 5.0) is None:
        return
    deadline = time.monotonic() + 120.0
    while time.monotonic() < deadline and not game.state_is("levelCompleted") and not game.state_is("gameover"):
        click(mouse, *middle)
        time.sleep(16 * FRAME - FRAME * 1.5)


def clock(game):
    """When the game's clock read zero, and how long its frames take, from its state
    lines: each holds its frame's number and the game time the frame began at, and
    arrives at that frame's end. Until two lines came, frames are taken to be 1/60 s."""
    (at, line), frame = game.seen[-1], FRAME
    number, began = state_line_clock(line)
    if len(game.seen) > 1:
        first_number, first_began = state_line_clock(game.seen[0][1])
        if number > first_number:
            frame = (began - first_began) / (number - first_number)
    return at - began - frame, frame


def state_line_clock(line):
    words = line.split()
    return int(words[1]), float(line.split("t=")[1].split("s")[0])


def play_climber(game, mouse):
    touches = read_replay(REPLAY)
    if game.wait_for("mainMenu", 20.0) is None:  # printed at the end of frame 1
        return
    # The game's clock runs at real time in a window, whatever its frame rate (the first
    # frames, drawn while shaders compile, take longer): a touch goes in at the game time
    # of its frame in the headless climb, reckoned again at each state line. The game
    # takes a touch in at the start of its next frame: half a frame early is on average
    # on time.
    for frame, phase, x, y in touches:
        if game.state_is("levelCompleted"):
            break
        zero, frame_time = clock(game)
        delay = zero + frame * FRAME - frame_time / 2 - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        mouse.move(x, y)
        if phase in ("down", "up"):
            mouse.button(phase == "down")
    game.wait_for("levelCompleted", 5.0)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in SCENES:
        print(__doc__)
        return 2
    mode, shot = sys.argv[1], Path(sys.argv[2]).resolve()
    with tempfile.TemporaryDirectory() as data:
        game = Game(SCENES[mode], data)
        try:
            mouse = Mouse()
            mouse.find_window(timeout=20.0)
            (play_arena if mode == "arena" else play_climber)(game, mouse)
            won = game.state_is("levelCompleted")
            if won:
                time.sleep(1.5)  # the card comes in
            subprocess.run(["import", "-window", "root", str(shot)], check=False)
            ended = game.process.poll()
        finally:
            game.stop()
    if won and ended is None:
        print(f"play_modes: {mode} won by the mouse; the screen is in {shot}")
        return 0
    print(f"play_modes: {mode} not won" + (f" (the game ended with status {ended})" if ended is not None else ""))
    for _, line in game.seen:
        print("  " + line)
    return 1


if __name__ == "__main__":
    sys.exit(main())

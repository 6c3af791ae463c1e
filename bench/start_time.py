#!/usr/bin/env python3
"""Whole-process start of the game: launch to the first frame of the main menu.

Headless (no window, no sound card) and in a window under Xvfb on Mesa's llvmpipe, each
launched afresh several times into one data folder and one driver cache folder of its
own (Mesa's disk shader cache), both empty at the first start, so that the later starts
find only what the first one left there, as on a player's device. The figure is the time
from launching the process until it says, right after that frame, "first frame of the
menu"; the second start is the one a player meets after installing, and the fastest of
the starts after the first shows the machine at its quietest, as the machine's other work
only slows a run down.

    bench/start_time.py [--binary build/release/src/towerbird] [--runs 5]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

MARK = b"first frame of the menu"
STEPS = b"start steps (ms): "


def parse_steps(line):
    """{"window": 12.0, ...} from the game's line of start steps."""
    steps = {}
    for part in line[len(STEPS):].decode(errors="replace").strip().split(", "):
        name, _, ms = part.rpartition(" ")
        try:
            steps[name] = float(ms)
        except ValueError:
            pass
    return steps


def launch_to_menu(binary, args, env, timeout=20.0, steps=None):
    """Seconds from launch to the mark, or None when it never came; the game's own
    steps go into steps when given."""
    start = time.perf_counter()
    proc = subprocess.Popen([binary, "--report-start", *args], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            env=env)
    seconds = None
    try:
        for line in proc.stdout:
            if line.startswith(STEPS) and steps is not None:
                steps.update(parse_steps(line))
            if MARK in line:
                seconds = time.perf_counter() - start
                break
            if time.perf_counter() - start > timeout:
                break
    finally:
        proc.kill()
        proc.wait()
    return seconds


def start_xvfb():
    for display in range(90, 130):
        if os.path.exists(f"/tmp/.X11-unix/X{display}") or os.path.exists(f"/tmp/.X{display}-lock"):
            continue
        xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1080x2400x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                return xvfb, f":{display}"
            time.sleep(0.05)
        xvfb.kill()
    return None, None


def print_steps(all_steps, times):
    """The median of each step over the later starts, in the order the game marked them,
    and the time before the game's first moment (exec and the dynamic loader)."""
    later = [(s, t) for s, t in zip(all_steps[1:], times[1:]) if s and "menu" in s]
    if not later:
        return
    names = list(later[0][0])
    line = []
    for name in names:
        values = [s[name] for s, _ in later if name in s]
        line.append(f"{name} {statistics.median(values):.1f}")
    before = statistics.median(t * 1000 - s["menu"] for s, t in later)
    print(f"  steps, median of later starts (ms from the process's first moment; {before:.1f} ms before it): "
          + ", ".join(line))


def measure(name, binary, args, env, runs):
    """The second start's time, or None when the menu never came."""
    data = tempfile.mkdtemp(prefix="towerbird-start-")
    cache = tempfile.mkdtemp(prefix="towerbird-driver-cache-")
    env = dict(env)
    env.pop("MESA_SHADER_CACHE_DIR", None)
    env["XDG_CACHE_HOME"] = cache
    all_steps = [{} for _ in range(runs)]
    try:
        times = [launch_to_menu(binary, [*args, "--data-dir", data], env, steps=all_steps[i]) for i in range(runs)]
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(cache, ignore_errors=True)
    if any(t is None for t in times):
        print(f"{name}: the menu never came up ({times})")
        return None
    second = times[1] if len(times) > 1 else times[0]
    later = min(times[1:]) if len(times) > 1 else times[0]
    median = statistics.median(times[1:]) if len(times) > 1 else times[0]
    print(f"{name}: first start {times[0] * 1000:.0f} ms, second {second * 1000:.0f} ms, later starts "
          f"{later * 1000:.0f} ms at best, median {median * 1000:.0f} ms "
          f"(runs: {', '.join(f'{t * 1000:.0f}' for t in times)})")
    print_steps(all_steps, times)
    return second


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default="build/release/src/towerbird")
    parser.add_argument("--runs", type=int, default=5)
    a = parser.parse_args()
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    headless = measure("headless start to the first frame", a.binary, ["--headless", "--frames", "100000"], env,
                       a.runs)
    if headless is not None:
        print(f"headless start to the first frame, second start: {headless * 1000:.1f} ms (goal <= 40)")
    if not shutil.which("Xvfb"):
        print("window: no Xvfb here (scripts/setup installs it)")
        return 0
    xvfb, display = start_xvfb()
    if not xvfb:
        print("window: Xvfb did not start")
        return 1
    try:
        env["DISPLAY"] = display
        env.setdefault("LP_NUM_THREADS", str(os.cpu_count() or 2))
        window = measure("windowed start to the first frame of the menu", a.binary, [], env, a.runs)
        if window is not None:
            print(f"windowed first frame of the menu, second start: {window * 1000:.0f} ms (goal <= 300)")
    finally:
        xvfb.kill()
        xvfb.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())

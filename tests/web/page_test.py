"""The browser build in a real browser: headless Chromium opens the built page from a
server on 127.0.0.1, plays level 1's committed replay through it, reads the result from
the page, reloads it and checks that the progress was kept. Writes screenshots of the
menu and of play at a phone's size into the build folder."""
import argparse
import functools
import gzip
import http.server
import os
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Cdp import Chromium, CdpError  # noqa: E402

PHONE = (412, 915)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def native_hash(source, replay):
    with open(os.path.join(source, "assets", "Replays", "EndHashes.txt")) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2 and parts[0] == replay:
                return parts[1]
    return None


def brotli_size(path):
    """The file's size compressed as a web server's brotli would, or None without brotli."""
    try:
        out = subprocess.run(["brotli", "-c", "-q", "11", path], capture_output=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    return len(out)


def download_size(site):
    """What a player downloads: every file of the page, as is, gzip- and brotli-compressed."""
    raw = packed = 0
    brotli = 0
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        with open(path, "rb") as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
        size = brotli_size(path)
        brotli = None if brotli is None or size is None else brotli + size
    return raw, packed, brotli


def page_state(page):
    return page.evaluate("JSON.stringify({status: towerbird.status, level: towerbird.storedLevel(),"
                         " first: towerbird.firstFrameMs, hash: towerbird.endHash,"
                         " kept: towerbird.persisted()})")


class Failure(Exception):
    pass


def check(condition, text):
    if not condition:
        raise Failure(text)
    print("ok    " + text)


def check_paused_while_hidden(browser, page):
    """Another tab in front hides the page: it gets no frames (so the game's time stands
    still) and its sound is suspended until it is in front again."""
    page.evaluate("window.framesSeen = 0; (function count() { framesSeen++; requestAnimationFrame(count); })(); 0")
    other = browser.send("Target.createTarget", {"url": "about:blank"})["targetId"]
    browser.send("Target.activateTarget", {"targetId": other})
    page.wait_for("document.hidden", 10, "the page to be hidden")
    before = page.evaluate("framesSeen")
    time.sleep(1)
    check(page.evaluate("framesSeen") == before and page.evaluate("towerbird.sound()") == "suspended",
          "a hidden page runs no frames and its sound is suspended")
    browser.send("Target.closeTarget", {"targetId": other})
    page.wait_for("!document.hidden", 10, "the page to be in front again")
    page.wait_for("towerbird.sound() === 'running' && framesSeen > %d" % before, 10,
                  "the frames and the sound to come back")
    check(True, "in front again, it runs frames and plays sound")


def run(args):
    import json
    site = os.path.abspath(args.site)
    out = os.path.abspath(args.out)
    check(os.path.exists(os.path.join(site, "index.html")), "the built page is in " + site)
    raw, packed, brotli = download_size(site)
    print("download: %.2f MB as files, %.2f MB gzip-compressed, %s brotli-compressed" %
          (raw / 1e6, packed / 1e6, "%.2f MB" % (brotli / 1e6) if brotli else "(no brotli here)"))

    server = serve(site)
    base = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    browser = Chromium(args.chromium, *PHONE, log_path=os.path.join(out, "web-chromium.log"))
    try:
        page = browser.open_page()
        page.set_viewport(*PHONE)

        # A first visit: the menu, and how long until the player can touch it.
        started = time.monotonic()
        page.navigate(base)
        page.wait_for("towerbird.status === 'running' || towerbird.status === 'failed'", 120, "the menu")
        state = json.loads(page_state(page))
        check(state["status"] == "running", "the page starts the game (%s)" % page.evaluate("towerbird.log.slice(-5).join(' | ')"))
        print("first interactive frame: %d ms after navigation (%.1f s wall clock here)" %
              (state["first"], time.monotonic() - started))
        time.sleep(2)
        page.screenshot(os.path.join(out, "web-menu.png"))
        check(state["level"] in (None, 1), "a new player starts at level 1 (stored: %s)" % state["level"])

        # Level 1's committed replay, played through the page: every game step as in a
        # window, without drawing (SwiftShader draws about ten frames a second here, so a
        # drawn replay takes over a minute; ?replay=Level1 alone shows it, and ends on the
        # same hash), on the kept store so that its win is the player's progress.
        page.navigate(base + "?replay=Level1&headless=1&keep=1")
        page.wait_for("towerbird.status === 'finished' || towerbird.status === 'failed'", args.timeout,
                      "the replay to end")
        # The store's last write reaches IndexedDB asynchronously.
        page.wait_for("towerbird.persisted() > 0", 30, "the store to be kept")
        state = json.loads(page_state(page))
        check(state["status"] == "finished", "the replay runs to its end")
        check(state["level"] == 2, "level 1 is won: the stored level is now 2 (stored: %s)" % state["level"])
        native = native_hash(args.source, "Level1")
        print("end hash: browser %s, native %s (%s)" %
              (state["hash"], native, "the same" if state["hash"] == native else "DIFFERENT"))
        check(state["hash"] == native, "the browser's run ends on the native end hash")

        # A reload keeps the progress; a touch starts the kept level.
        page.navigate(base)
        page.wait_for("towerbird.status === 'running'", 120, "the menu after the reload")
        time.sleep(1)
        state = json.loads(page_state(page))
        page.screenshot(os.path.join(out, "web-menu-after-reload.png"))
        check(state["level"] == 2, "after a reload the kept level is 2 (stored: %s)" % state["level"])
        check(page.evaluate("towerbird.sound()") == "suspended", "the sound waits for the player's first touch")
        page.tap(PHONE[0] // 2, PHONE[1] // 2)
        page.wait_for("towerbird.sound() === 'running'", 5, "the sound to start on the first touch")
        check(True, "the sound starts on the first touch")
        # A throw by touch: the finger pulls the bird back (the aim shows), lets go, and
        # the bird flies.
        time.sleep(args.play_seconds)
        page.drag(PHONE[0] // 2, PHONE[1] * 2 // 3, 0, 120)
        page.screenshot(os.path.join(out, "web-play.png"))
        page.touch("touchEnd")
        time.sleep(0.5)
        page.screenshot(os.path.join(out, "web-flight.png"))
        check_paused_while_hidden(browser, page)
    finally:
        browser.close()
        server.shutdown()
    print("screenshots: web-menu.png, web-menu-after-reload.png, web-play.png (aiming),"
          " web-flight.png in " + out)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, help="the built page's folder")
    parser.add_argument("--out", required=True, help="where screenshots and the browser's log go")
    parser.add_argument("--source", required=True, help="the repository (for the native end hashes)")
    parser.add_argument("--chromium", default="chromium")
    parser.add_argument("--timeout", type=int, default=300, help="seconds the replay may take")
    parser.add_argument("--play-seconds", type=float, default=3, help="wait after the tap before the throw")
    args = parser.parse_args()
    try:
        run(args)
    except (Failure, CdpError) as e:
        print("FAILED " + str(e))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

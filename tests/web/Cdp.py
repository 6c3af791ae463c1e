"""A small client of Chromium's DevTools protocol over --remote-debugging-pipe: no
websocket and no third-party package, just JSON messages ended by NUL on two pipes."""
import json
import os
import subprocess
import tempfile
import threading
import time


class CdpError(RuntimeError):
    pass


class Chromium:
    """Headless Chromium with its own profile folder (kept across reloads of a page,
    dropped at close)."""

    def __init__(self, binary="chromium", width=412, height=915, log_path=None):
        self.profile = tempfile.TemporaryDirectory(prefix="towerbird-chromium-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        args = [
            binary, "--headless=new", "--remote-debugging-pipe", "--no-first-run",
            "--no-default-browser-check", "--user-data-dir=" + self.profile.name,
            # Root (CI) cannot use the sandbox; WebGL 2 runs on SwiftShader without a GPU.
            "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--ignore-gpu-blocklist", "--window-size=%d,%d" % (width, height),
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            # As on a phone: sound starts only with a player's gesture.
            "--autoplay-policy=document-user-activation-required",
            "about:blank",
        ]
        log = open(log_path, "wb") if log_path else subprocess.DEVNULL
        # The protocol's pipes are the child's descriptors 3 (in) and 4 (out).
        def wire():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)
        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                        pass_fds=(3, 4), preexec_fn=wire)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next_id = 0
        self._buffer = b""
        self._lock = threading.Lock()
        self.events = []

    def close(self):
        try:
            self.send("Browser.close", timeout=5)
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        self.profile.cleanup()

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            if time.monotonic() > deadline:
                raise CdpError("Chromium did not answer in time")
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise CdpError("Chromium closed its protocol pipe (exit code %s)" % self.process.poll())
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=None, timeout=60):
        self._next_id += 1
        request = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            request["sessionId"] = session
        os.write(self._to_browser, json.dumps(request).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            message = self._read_message(deadline)
            if message.get("id") == self._next_id:
                if "error" in message:
                    raise CdpError("%s: %s" % (method, message["error"].get("message")))
                return message.get("result", {})
            self.events.append(message)

    def open_page(self):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, session)


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session
        self.send("Page.enable")
        self.send("Runtime.enable")

    def send(self, method, params=None, timeout=60):
        return self.browser.send(method, params, session=self.session, timeout=timeout)

    def set_viewport(self, width, height, scale=1, mobile=True):
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})

    def navigate(self, url):
        result = self.send("Page.navigate", {"url": url})
        if result.get("errorText"):
            raise CdpError("cannot open %s: %s" % (url, result["errorText"]))

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise CdpError("%s: %s" % (expression, result["exceptionDetails"].get("text")))
        return result["result"].get("value")

    def wait_for(self, expression, timeout, what):
        """Polls `expression` until it is truthy; returns its value."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                value = self.evaluate(expression)
            except CdpError:
                value = None  # the page is still loading: its script has not run yet
            if value:
                return value
            time.sleep(0.2)
        raise CdpError("timed out after %ds waiting for %s" % (timeout, what))

    def touch(self, kind, x=None, y=None):
        """One finger's touchStart or touchMove at (x, y) in CSS pixels, or its touchEnd,
        as a phone's touch screen sends them."""
        points = [] if x is None else [{"x": x, "y": y}]
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        time.sleep(0.6)  # a few of the page's frames, so the game sees the finger down
        self.touch("touchEnd")

    def drag(self, x, y, dx, dy, steps=8):
        """A finger down at (x, y) pulled by (dx, dy) over a few of the page's frames; it
        stays down (touch("touchEnd") lifts it)."""
        self.touch("touchStart", x, y)
        time.sleep(0.3)
        for i in range(1, steps + 1):
            self.touch("touchMove", x + dx * i / steps, y + dy * i / steps)
            time.sleep(0.08)
        time.sleep(0.3)

    def screenshot(self, path):
        import base64
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

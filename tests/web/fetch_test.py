"""Web requests through the browser's fetch: headless Chromium opens the probe page
(WebRequestProbe.cpp) from a server on 127.0.0.1 that also answers its posts, one way
per address, and the probe's lines are checked against what WebRequest gives natively."""
import argparse
import functools
import hashlib
import http.server
import os
import socket
import sys
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Cdp import Chromium, CdpError  # noqa: E402

HUGE = 8 * 1024 * 1024  # twice the default reply limit


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, status, body, length=True):
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        route = self.path.rsplit("/", 1)[-1]
        if route == "echo":
            checksum = self.headers.get("Kelchksum", "")
            fields = urllib.parse.parse_qsl(body.decode("utf-8"))
            ok = checksum == hashlib.md5(body).hexdigest()
            text = "%s %s %s" % (self.headers.get("Content-Type"), "checksum-ok" if ok else "checksum-BAD:" + checksum,
                                 ";".join("%s=%s" % f for f in fields))
            self.reply(200, text.encode("utf-8"))
        elif route == "missing":
            self.reply(404, b"no such page")
        elif route == "announced-huge":
            self.send_response(200)
            self.send_header("Content-Length", str(HUGE))
            self.end_headers()
            self.write_huge()
        elif route == "streamed-huge":
            # HTTP/1.0 without a length: the reply ends when the connection closes.
            self.send_response(200)
            self.end_headers()
            self.write_huge()
            self.close_connection = True
        elif route == "redirect":
            self.send_response(302)
            self.send_header("Location", "/post/echo")
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif route == "slow":
            time.sleep(3)
            self.reply(200, b"late")
        else:
            self.reply(400, b"unknown")

    def write_huge(self):
        chunk = b"x" * 65536
        try:
            for _ in range(HUGE // len(chunk)):
                self.wfile.write(chunk)
        except OSError:
            pass  # the browser stopped reading, as it should


# Each request's result, status and the start of its reply or error, as the probe prints.
EXPECTED = {
    "echo": ("Success", "200", "application/x-www-form-urlencoded checksum-ok name=Bo & Al;level=12;word=\u00e9t\u00e9"),
    "missing": ("ProtocolError", "404", "no such page|HTTP 404 Not Found"),
    "announced-huge": ("DataProcessingError", None, "|The reply is larger than the limit"),
    "streamed-huge": ("DataProcessingError", None, "|The reply is larger than the limit"),
    "redirect": ("ProtocolError", None, "|The server answered with a redirect"),
    "slow": ("ConnectionError", "0", "|The request took longer than 1000 ms"),
    "data-address": ("ConnectionError", "0", "|Only http and https addresses are sent"),
    "refused": ("ConnectionError", "0", "|The browser could not reach the server"),
}


def run(args):
    handler = functools.partial(Handler, directory=os.path.abspath(args.probe))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    # A port that was free a moment ago, for a connection that is refused (the browser
    # blocks some well-known ports itself, which would fail the same way for another reason).
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        closed = s.getsockname()[1]
    url = "http://127.0.0.1:%d/index.html?closed=%d" % (server.server_address[1], closed)
    browser = Chromium(args.chromium, 412, 915, log_path=os.path.join(args.out, "web-fetch-chromium.log"))
    failures = 0
    try:
        page = browser.open_page()
        page.navigate(url)
        text = page.wait_for("(function(){var o=document.getElementById('output');"
                             "return o && o.value.indexOf('probe done') >= 0 ? o.value : null;})()", 60, "the probe")
        lines = {}
        for line in text.splitlines():
            parts = line.split(" ", 4)
            if len(parts) == 5 and parts[0] == "probe":
                lines[parts[1]] = parts[2:]
        for name, (result, status, start) in EXPECTED.items():
            got = lines.get(name)
            ok = (got is not None and got[0] == result and (status is None or got[1] == status)
                  and got[2].startswith(start))
            failures += not ok
            print("%s %-15s %s" % ("ok    " if ok else "FAILED", name, " ".join(got) if got else "(no line)"))
    finally:
        browser.close()
        server.shutdown()
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--probe", required=True, help="the probe page's folder")
    parser.add_argument("--out", required=True, help="where the browser's log goes")
    parser.add_argument("--chromium", default="chromium")
    args = parser.parse_args()
    try:
        return run(args)
    except CdpError as e:
        print("FAILED " + str(e))
        return 1


if __name__ == "__main__":
    sys.exit(main())

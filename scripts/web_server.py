#!/usr/bin/python3
"""Serves the browser build's site as a static host should (docs/web.md, "Deploying"): the
right MIME types (application/wasm, application/manifest+json), the .br or .gz file beside each
one when the browser accepts it (Content-Encoding, Vary), the hashed files kept for a year and
the rest asked again each time (an ETag answers an unchanged one with 304). For trying the page out and for scripts/web-test.py; a
development server, not for the open internet.

    python3 scripts/web_server.py [SITE] [--host 127.0.0.1] [--port 8000]
"""

import argparse
import hashlib
import http.server
import os
import re
import threading
import time

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".wasm": "application/wasm", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".png": "image/png", ".ico": "image/x-icon",
         ".ogg": "audio/ogg",
         ".json": "application/json"}
HASHED = re.compile(r"\.[0-9a-f]{10}\.[a-z]+$")


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """The site's files. For tests, the server's sets hold patterns of file names: missing ones
    are answered 404 (a broken deploy), of stalled ones only the first 8 KB are sent before the
    answer stops for a minute (a link that hangs), of damaged ones only the first half is sent
    (a file cut short on the host); its sent list records (path, encoding, bytes) of each
    answer."""

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        self.answer(False)

    def do_GET(self):
        self.answer(True)

    def answer(self, body):
        path = self.translate_path(self.path)  # inside the folder: no "..", no query
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        name = os.path.basename(path)
        matches = lambda patterns: any(re.search(p, name) for p in patterns)
        if not os.path.isfile(path) or matches(self.server.missing):
            self.send_error(404, "Not Found")
            return
        accepted = self.headers.get("Accept-Encoding", "")
        encoding, served = None, path
        for token, ext in (("br", ".br"), ("gzip", ".gz")):
            if re.search(r"\b%s\b" % token, accepted) and os.path.isfile(path + ext):
                encoding, served = token, path + ext
                break
        with open(served, "rb") as f:
            data = f.read()
        if matches(self.server.damaged):
            encoding, data = None, open(path, "rb").read()
            data = data[:len(data) // 2]
        tag = '"%s"' % hashlib.sha1(data).hexdigest()[:16]
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", tag)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        immutable = HASHED.search(name) is not None
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if immutable else "no-cache")
        self.end_headers()
        try:
            if body and matches(self.server.stalled):
                self.wfile.write(data[:8192])
                self.wfile.flush()
                time.sleep(60)
                return
            if body:
                self.wfile.write(data)
        except (BrokenPipeError, ConnectionResetError):
            return  # the browser went away (closed, or a test's page left)
        self.server.sent.append((self.path, encoding, len(data)))


def serve(folder, host="127.0.0.1", port=0):
    """A running server of folder (port 0: a free one), in a thread; .shutdown() ends it."""
    handler = lambda *a, **k: SiteHandler(*a, directory=folder, **k)
    server = http.server.ThreadingHTTPServer((host, port), handler)
    server.missing, server.stalled, server.damaged, server.sent = set(), set(), set(), []
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", nargs="?", default=os.path.join(root, "build", "web-cmake", "web"))
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8000)
    args = parser.parse_args()
    server = serve(args.site, args.host, args.port)
    print("web_server: http://%s:%d/ serves %s (Ctrl+C ends it)" % (args.host, server.server_address[1], args.site))
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()


if __name__ == "__main__":
    main()

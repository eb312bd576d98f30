#!/usr/bin/python3
"""Plays the browser build in headless Chromium: serves build/web on 127.0.0.1 (a free port),
opens it at phone size with touch and at 1920 x 1080 with the mouse, and checks that the home
screen draws, that taps on Play and on the first level start a battle, that a spawn button puts
a unit on the field, that the editor opens, that saved progress survives a reload, and that the
browser's console shows no error. With --shots DIR it also writes screenshots there; with
--bench it measures the battle's frame times."""

import argparse
import functools
import http.server
import os
import shutil
import socket
import sys
import tempfile
import threading
import time

import web_pixel_checks
import web_sound_checks
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SITE = os.path.join(ROOT, "build", "web")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def open_browser(profile, width, height, touch):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--no-first-run", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-quic", "--user-data-dir=" + profile,
                 "--window-size=%d,%d" % (width, height)]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch})
    if touch:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 5})
    return driver


class Page:
    """The game's page in one browser; positions are in reference pixels (1920 x 1080, origin
    top-left here) and mapped through the page's letterbox."""

    def __init__(self, driver, url, touch):
        self.driver, self.url, self.touch = driver, url, touch
        self.errors = []

    def load(self):
        self.driver.get(self.url)
        self.wait_for("Module.firstFrameAt > 0", 60)

    def wait_for(self, condition, seconds):
        end = time.time() + seconds
        while time.time() < end:
            if self.driver.execute_script("return typeof Module !== 'undefined' && (%s);" % condition):
                return
            time.sleep(0.1)
        raise AssertionError("the page never reached: " + condition)

    def frames(self, count):
        """Waits until count more frames were drawn."""
        start = self.driver.execute_script("return Module.frameCount;")
        self.wait_for("Module.frameCount >= %d" % (start + count), 60)

    def box(self):
        w, h = self.driver.execute_script("return [innerWidth, innerHeight];")
        scale = min(w / 1920, h / 1080)
        return (w - 1920 * scale) / 2, (h - 1080 * scale) / 2, scale

    def to_css(self, x, y):
        ox, oy, scale = self.box()
        return ox + x * scale, oy + y * scale

    def tap(self, x, y):
        cx, cy = self.to_css(x, y)
        if self.touch:
            point = [{"x": cx, "y": cy, "id": 1}]
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        else:
            for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
                self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                    "type": kind, "x": cx, "y": cy, "button": "left", "clickCount": 1})
        self.frames(20)

    def pixels(self):
        """The canvas as rows of (r, g, b), sampled on a 96 x 54 grid of the reference screen."""
        return self.driver.execute_script("""
            const c = document.getElementById('canvas');
            const gl = c.getContext('webgl') || c.getContext('webgl2');
            const w = c.width, h = c.height, s = Math.min(w / 1920, h / 1080);
            const ox = (w - 1920 * s) / 2, oy = (h - 1080 * s) / 2;
            const px = new Uint8Array(4), out = [];
            for (let j = 0; j < 54; ++j) { const row = [];
              for (let i = 0; i < 96; ++i) {
                const x = Math.floor(ox + (i + 0.5) * 20 * s), y = Math.floor(oy + (j + 0.5) * 20 * s);
                gl.readPixels(x, h - 1 - y, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);
                row.push([px[0], px[1], px[2]]); }
              out.push(row); }
            return out;""")

    def collect_errors(self):
        for entry in self.driver.get_log("browser"):
            if entry["level"] == "SEVERE":
                self.errors.append(entry["message"])

    def shot(self, path):
        self.driver.save_screenshot(path)


def distinct_colours(rows):
    return len({tuple(p) for row in rows for p in row})


def changed(a, b, top=0, bottom=54):
    """How many sampled points differ clearly between two samplings, in rows top..bottom."""
    return sum(1 for ra, rb in zip(a[top:bottom], b[top:bottom]) for pa, pb in zip(ra, rb)
               if sum(abs(x - y) for x, y in zip(pa, pb)) > 60)


def saved_files(page):
    return page.driver.execute_script("""
        const out = {};
        for (const name of FS.readdir('/data')) {
          if (name === '.' || name === '..') continue;
          const path = '/data/' + name;
          if (FS.isFile(FS.stat(path).mode)) out[name] = FS.readFile(path, {encoding: 'utf8'});
        }
        return out;""")


# Reference positions (1920 x 1080, from the top-left) of what the test taps.
PLAY, EDITOR, LEVEL_ONE, SKIP_TUTORIAL, FOOTMAN = (960, 518), (960, 770), (209, 690), (1389, 789), (207, 983)


def check(condition, what):
    if not condition:
        raise AssertionError(what)
    print("ok:", what)


def play_through(page, shots, size):
    """Home, map, battle, a unit; then the editor. Returns the battle's pixels."""
    page.load()
    page.frames(30)
    home = page.pixels()
    check(distinct_colours(home) > 50, "%s: the home screen draws" % size)
    if shots:
        page.shot(os.path.join(shots, "web-home.png"))
    page.tap(*PLAY)
    page.tap(*LEVEL_ONE)
    page.frames(60)
    check(page.driver.execute_script("return Module.frameTimes.length > 0;"), "frames run")
    battle = page.pixels()
    check(changed(home, battle) > 500, "%s: Play and the first level start a battle" % size)
    page.tap(*SKIP_TUTORIAL)
    page.frames(30)
    before = page.pixels()
    page.tap(*FOOTMAN)
    page.frames(120)  # the unit walks out of its core onto the field
    after = page.pixels()
    field = changed(before, after, 8, 40)
    check(field > 3, "%s: a tap on a spawn button puts a unit on the field (%d points changed)" % (size, field))
    if shots:
        page.frames(240)
        page.shot(os.path.join(shots, "web-battle.png"))
    return after


def open_editor(page, shots, size):
    page.load()
    page.frames(30)
    home = page.pixels()
    page.tap(*EDITOR)
    page.frames(60)
    editor = page.pixels()
    check(changed(home, editor) > 500, "%s: the editor opens" % size)
    if shots:
        page.shot(os.path.join(shots, "web-editor.png"))


def run(size, touch, shots, url):
    profile = tempfile.mkdtemp(prefix="kolvar-web-test-")
    width, height = size
    driver = open_browser(profile, width, height, touch)
    page = Page(driver, url, touch)
    name = "%dx%d" % size
    try:
        play_through(page, shots, name)
        page.frames(90)  # the page writes the saved files back within a second
        time.sleep(1.5)
        saved = saved_files(page)
        check(saved, "%s: the game saved files in /data: %s" % (name, ", ".join(sorted(saved))))
        web_sound_checks.check_battle(page, name)
        open_editor(page, shots, name)  # a reload
        again = saved_files(page)
        check(all(again.get(k) == v for k, v in saved.items()),
              "%s: after a reload the saved progress is still there" % name)
        print("%s: first frame %.0f ms after the page's start" % (
            name, driver.execute_script("return Module.firstFrameAt;")))
        page.collect_errors()
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    check(not page.errors, "%s: no error in the console%s" % (name, "".join("\n  " + e for e in page.errors)))


def bench(url, shots):
    """The battle frame with 200 units held still at 1920 x 1080: the median step (building the
    draw list and handing it to WebGL) and the median time from frame to frame."""
    profile = tempfile.mkdtemp(prefix="kolvar-web-bench-")
    driver = open_browser(profile, 1920, 1080, False)
    page = Page(driver, url + "?bench=200", False)
    try:
        page.load()
        time.sleep(20)
        steps, gaps = driver.execute_script("return [Module.frameTimes, Module.frameGaps];")
        median = lambda v: sorted(v)[len(v) // 2]
        print("bench: 200 units at 1920 x 1080: step %.1f ms median, %.1f ms frame to frame "
              "median (%d frames)" % (median(steps[-120:]), median(gaps[-120:]), len(steps)))
        if shots:
            page.shot(os.path.join(shots, "web-bench-200.png"))
        page.collect_errors()
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    for e in page.errors:
        print("console error:", e)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shots", help="write screenshots (phone size) into this folder")
    parser.add_argument("--bench", action="store_true",
                        help="measure the battle's frame with 200 units instead of the checks")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(SITE, "kolvar.wasm")):
        sys.exit("web-test: no build in build/web; run scripts/web-build.sh first")
    server = serve(SITE)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    if args.bench:
        try:
            bench(url, args.shots)
        finally:
            server.shutdown()
        return
    try:
        web_pixel_checks.check(open_browser, url, check)
        run((844, 390), True, args.shots, url)
        run((1920, 1080), False, None, url)
    except AssertionError as e:
        sys.exit("web-test: FAILED: %s" % e)
    finally:
        server.shutdown()
    print("web-test: passed")


if __name__ == "__main__":
    main()

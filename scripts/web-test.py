#!/usr/bin/python3
"""Plays the browser build in headless Chromium: serves build/web-cmake/web on 127.0.0.1 (a free
port, with its .br and .gz files: web_server.py) and checks the page as an app first
(web_app_checks: the manifest and icons, the start offline after one visit, the error screens,
what a first start downloads and how soon it draws on slow links). Then it opens the page at
phone size with touch and at 1920 x 1080 with the mouse, and runs checks() against the open
page: the home screen draws; taps on Play and on the first level start a battle; a
spawn button puts a unit on the field; at phone size no text of the home screen or the battle
is drawn under 11 CSS pixels tall; the saved files reach IndexedDB; the sound and a lost
WebGL context (web_sound_checks); the saved files survive a reload; a language switched in the
settings survives a reload made in the very frame it was saved (no write-back finished); the
editor opens; a tap on a text field opens a fitting keyboard over it, and keys, an input
method's composition, Backspace and Enter typed there edit the field; at 390 x 844 the page
asks to turn the phone; damaged notes in localStorage do not stop the start; Back on the map goes
home; the browser's console shows no error. With --shots DIR it also writes
screenshots (phone size) there; with --bench it measures the battle's frame times."""

import argparse
import json
import os
import shutil
import socket
import sys
import tempfile
import time

import web_app_checks
import web_pixel_checks
import web_server
import web_pointer_checks
import web_sound_checks
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SITE = os.path.join(ROOT, "build", "web-cmake", "web")


def open_browser(profile, width, height, touch, flags=(), ratio=1):
    """Headless Chromium at width x height CSS pixels (ratio device pixels each), with touch or
    the mouse; flags are more of its command-line switches."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--no-first-run", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-quic", "--user-data-dir=" + profile,
                 "--window-size=%d,%d" % (width, height), *flags]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
    if touch:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 5})
    return driver


class Page:
    """The game's page in one browser; positions are in reference pixels (1920 x 1080, origin
    top-left here) and mapped through the page's letterbox. seen keeps pixels one check leaves
    for the next."""

    def __init__(self, driver, url, dimensions, touch, shots):
        self.driver, self.url, self.dimensions, self.touch, self.shots = driver, url, dimensions, touch, shots
        self.size = "%dx%d" % dimensions
        self.errors, self.seen = [], {}
        self.ratio = driver.execute_script("return devicePixelRatio;")

    def load(self):
        """Opens the page (again: a reload) and waits for its first frame."""
        self.collect_errors()
        self.driver.get(self.url)
        self.wait_for("Module.firstFrameAt > 0", 60)

    def wait_for(self, condition, seconds):
        end = time.time() + seconds
        while time.time() < end:
            if self.driver.execute_script("return typeof Module !== 'undefined' && (%s);" % condition):
                return
            time.sleep(0.05)
        raise AssertionError("%s: the page never reached: %s" % (self.size, condition))

    def until_changed(self, base, count, what, top=0, bottom=54, seconds=20):
        """Waits until at least count sampled points differ from base (rows top..bottom); checks
        what and returns the pixels."""
        end = time.time() + seconds
        while True:
            now = self.pixels()
            if changed(base, now, top, bottom) >= count:
                check(True, what)
                return now
            if time.time() > end:
                check(False, what + " (%d points changed, not %d)" % (changed(base, now, top, bottom), count))
            self.frames(2)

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

    def press(self, x, y):
        cx, cy = self.to_css(x, y)
        if self.touch:
            point = [{"x": cx, "y": cy, "id": 1}]
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        else:
            for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
                self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                    "type": kind, "x": cx, "y": cy, "button": "left", "clickCount": 1})

    def tap(self, x, y):
        self.press(x, y)
        self.frames(20)

    def tap_and_reload_on_write(self, x, y):
        """Taps, and reloads the page in the very frame in which the game writes a saved file;
        no write-back to IndexedDB finishes from then on (as when a page is gone before it
        could). Waits for the reloaded page."""
        self.driver.execute_script("""
            sessionStorage.removeItem('kolvar-test-reloaded');
            window.beforeReload = true;
            FS.syncfs = () => {};
            const before = Module.files.written, frame = Module.onFrame;
            Module.onFrame = (ms) => {
              frame(ms);
              if (Module.files.written === before) return;
              Module.onFrame = frame;
              sessionStorage.setItem('kolvar-test-reloaded', 'on a write');
              location.reload();
            };""")
        self.press(x, y)
        self.wait_for("typeof beforeReload === 'undefined' && Module.firstFrameAt > 0", 60)
        check(self.driver.execute_script("return sessionStorage.getItem('kolvar-test-reloaded');") == "on a write",
              "%s: the page reloaded in the frame that saved" % self.size)

    def resize(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": self.ratio, "mobile": self.touch})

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

    def area(self, x, y, width, height):
        """Every canvas pixel of a reference rectangle (top-left x, y), as a flat r, g, b, a list."""
        return self.driver.execute_script("""
            const c = document.getElementById('canvas');
            const gl = c.getContext('webgl') || c.getContext('webgl2');
            const s = Math.min(c.width / 1920, c.height / 1080);
            const ox = (c.width - 1920 * s) / 2, oy = (c.height - 1080 * s) / 2;
            const x = Math.floor(ox + arguments[0] * s), w = Math.max(1, Math.round(arguments[2] * s));
            const h = Math.max(1, Math.round(arguments[3] * s));
            const y = c.height - Math.floor(oy + arguments[1] * s) - h;
            const px = new Uint8Array(w * h * 4);
            gl.readPixels(x, y, w, h, gl.RGBA, gl.UNSIGNED_BYTE, px);
            return Array.from(px);""", x, y, width, height)

    def collect_errors(self):
        for entry in self.driver.get_log("browser"):
            if entry["level"] == "SEVERE":
                self.errors.append(entry["message"])

    def shot(self, name):
        """A screenshot into the --shots folder (phone size only)."""
        if self.shots:
            self.driver.save_screenshot(os.path.join(self.shots, name))


def distinct_colours(rows):
    return len({tuple(p) for row in rows for p in row})


def area_changed(a, b):
    """How many pixels of two readings of one area differ clearly."""
    return sum(1 for i in range(0, min(len(a), len(b)), 4)
               if abs(a[i] - b[i]) + abs(a[i + 1] - b[i + 1]) + abs(a[i + 2] - b[i + 2]) > 60)


def changed(a, b, top=0, bottom=54):
    """How many sampled points differ clearly between two samplings, in rows top..bottom."""
    return sum(1 for ra, rb in zip(a[top:bottom], b[top:bottom]) for pa, pb in zip(ra, rb)
               if sum(abs(x - y) for x, y in zip(pa, pb)) > 60)


def stored_files(page):
    """The files IndexedDB holds for the data folder, as the page's next visit reads them."""
    return page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const open = indexedDB.open('/data');
        open.onerror = () => done({error: String(open.error)});
        open.onsuccess = () => {
          const db = open.result, out = {};
          const store = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
          const all = store.openCursor();
          all.onerror = () => done({error: String(all.error)});
          all.onsuccess = () => {
            const at = all.result;
            if (!at) { db.close(); done(out); return; }
            const c = at.value.contents;  // IDBFS keeps the bytes as a typed array of some kind
            if (c) out[at.key.replace('/data/', '')] =
              Array.from(new Uint8Array(c.buffer, c.byteOffset, c.byteLength)).join(',');
            at.continue();
          };
        };""")


# The page's own data folder right now: file name -> bytes as "1,2,3".
FILES_NOW = """(() => {
    const out = {};
    for (const name of FS.readdir('/data')) {
      const path = '/data/' + name;
      if (FS.isFile(FS.stat(path).mode)) out[name] = Array.from(FS.readFile(path)).join(',');
    }
    return out; })()"""


def files_now(page):
    return page.driver.execute_script("return " + FILES_NOW + ";")


# Reference positions (1920 x 1080, from the top-left) of what the test taps.
PLAY, SETTINGS, EDITOR = (960, 460), (960, 590), (960, 720)
LEVEL_ONE, SKIP_TUTORIAL, FOOTMAN = (209, 690), (1389, 789), (207, 983)
LANGUAGE, CLOSE_SETTINGS = (960, 250), (960, 920)
# In the editor, a card of level 1's first wave (the last enemy Footman) and, at phone size, the
# inspector's time field; the inspector's x field.
CARD, INSPECTOR_TIME = (1719, 708), (320, 241)
# The inspector's x field and the enemy health field: the editor's bars are taller at a phone's
# shape (its buttons a fingertip) and follow the screen's edges, so they stand elsewhere there.
INSPECTOR_X = {False: (1084, 129), True: (819, 241)}  # by touch (phone size)
ENEMY_HP = (1303, 83)  # at phone size
# At 1920 x 1080: the next-wave button; the entry list (x, y, width, height) and a point on its
# third row.
NEXT_WAVE, ENTRY_LIST, ENTRY_ROW = (550, 49), (1435, 940, 470, 135), (1670, 1010)


def check(condition, what):
    if not condition:
        raise AssertionError(what)
    print("ok:", what)


# --- The checks, each against the open page, in the order checks() runs them ---

def home_draws(page):
    page.load()
    page.frames(30)
    page.seen["home"] = page.pixels()
    check(distinct_colours(page.seen["home"]) > 50, "%s: the home screen draws" % page.size)
    texts_readable(page, "the home screen")
    page.shot("web-home.png")


def texts_readable(page, where):
    """At phone size no text of the frame is drawn under 11 CSS pixels tall."""
    if not page.touch:
        return
    least = page.driver.execute_script("return Module.leastTextPoints || 0;")
    check(least >= 11, "%s: %s's smallest text is %.1f CSS pixels tall" % (page.size, where, least))


def battle_starts(page):
    page.tap(*PLAY)
    page.tap(*LEVEL_ONE)
    page.until_changed(page.seen["home"], 500, "%s: Play and the first level start a battle" % page.size)
    check(page.driver.execute_script("return Module.frameTimes.length > 0;"), "frames run")


def spawn_puts_unit(page):
    page.tap(*SKIP_TUTORIAL)
    page.frames(30)
    before = page.pixels()
    page.tap(*FOOTMAN)
    page.frames(120)  # the unit walks out of its core onto the field
    field = changed(before, page.pixels(), 8, 40)
    check(field > 3, "%s: a tap on a spawn button puts a unit on the field (%d points changed)" % (page.size, field))
    texts_readable(page, "the battle")
    if page.shots:
        page.frames(240)
        page.shot("web-battle.png")


def saves_reach_indexeddb(page):
    """What the battle saved reaches IndexedDB as it is in the page."""
    page.wait_for("Module.files.writeBacks > 0 && Module.files.kept >= Module.files.written", 30)
    saved = files_now(page)
    check(saved and stored_files(page) == saved,
          "%s: the game's saved files are in IndexedDB as in the page: %s" % (page.size, ", ".join(sorted(saved))))
    page.seen["saved"] = sorted(saved)


def reload_keeps_files(page):
    """A reload reads back the files as the page left them (the game saves again as the page is
    hidden)."""
    page.driver.execute_script("""document.addEventListener('visibilitychange', () => {
        if (document.hidden) sessionStorage.setItem('kolvar-test-files', JSON.stringify(%s)); });""" % FILES_NOW)
    page.load()
    left = json.loads(page.driver.execute_script("return sessionStorage.getItem('kolvar-test-files');"))
    check(files_now(page) == left and set(page.seen["saved"]) <= left.keys(),
          "%s: after a reload the saved progress is there as the page left it" % page.size)


def setting_survives_reload(page):
    """The language switched in the settings is still switched after a reload made in the very
    frame the game saved it, with no write-back to IndexedDB finished."""
    page.frames(30)
    page.tap(*SETTINGS)
    english = page.until_changed(page.seen["home"], 300, "%s: the settings open" % page.size)
    page.tap_and_reload_on_write(*LANGUAGE)
    page.frames(30)
    page.tap(*SETTINGS)
    after = page.until_changed(page.seen["home"], 300, "%s: the settings open after the reload" % page.size)
    switched = changed(english, after, 15, 40)
    check(switched > 20, "%s: the language switched just before a reload is still switched (%d points differ "
          "from the English settings)" % (page.size, switched))
    # Back to English: how long the write-back takes, and that IndexedDB holds the file.
    start = page.driver.execute_script("return Module.files.kept;")
    page.tap(*LANGUAGE)
    page.until_changed(after, 20, "%s: the language switches back" % page.size, 15, 40)
    page.wait_for("Module.files.kept > %r && Module.files.kept >= Module.files.written" % start, 30)
    took = page.driver.execute_script("return Module.files.kept - Module.files.written;")
    check(stored_files(page) == files_now(page),
          "%s: a setting reaches IndexedDB %.0f ms after the game wrote it" % (page.size, took))
    page.tap(*CLOSE_SETTINGS)


def editor_opens(page):
    page.load()
    page.frames(30)
    home = page.pixels()
    page.tap(*EDITOR)
    page.until_changed(home, 500, "%s: the editor opens" % page.size)
    page.frames(30)
    page.shot("web-editor.png")


def fields_open_a_fitting_keyboard(page):
    """A tap on a field focuses the hidden input over it, with the keyboard its content needs."""
    page.tap(*CARD)
    for at, mode in [(INSPECTOR_TIME, "decimal"), (ENEMY_HP, "numeric"), (INSPECTOR_X[True], "text")]:
        page.tap(*at)
        page.wait_for("Module.textField && document.activeElement.id === 'typing'", 10)
        x, y = page.to_css(*at)
        shown = page.driver.execute_script("""
            const r = document.getElementById('typing').getBoundingClientRect();
            return [Module.textField.inputMode, r.left <= %f && %f <= r.right && r.top <= %f && %f <= r.bottom];
            """ % (x, x, y, y))
        check(shown == [mode, True], "%s: a tap on a field at %s opens the %s keyboard over it (%s)" % (
            page.size, at, mode, shown))


def typing_reaches_the_field(page):
    """Keys, a composition, Backspace and Enter typed into the hidden input edit the inspector's x
    field; Enter ends the edit and the card moves there."""
    from selenium.webdriver.common.keys import Keys
    page.tap(*CARD)
    page.tap(*INSPECTOR_X[page.touch])
    page.wait_for("Module.textField && document.activeElement.id === 'typing'", 10)
    typing = page.driver.find_element("id", "typing")
    x, y = INSPECTOR_X[page.touch]
    field = (x - 50, y - 20, 100, 40)
    start = page.area(*field)
    typing.send_keys(Keys.END, Keys.BACKSPACE * 8, "-30")
    page.wait_for("Module.textField.text === '-30'", 10)
    # An input method composes a word before it commits it (Vietnamese: "viet" + "j").
    for step in ["v", "vi", "vie", "viet", "việt"]:
        page.driver.execute_cdp_cmd("Input.imeSetComposition",
                                    {"text": step, "selectionStart": len(step), "selectionEnd": len(step)})
    composing = page.driver.execute_script("return Module.textField.text;")
    page.driver.execute_cdp_cmd("Input.insertText", {"text": "việt"})
    page.wait_for("Module.textField.text === '-30việt'", 10)
    check(composing == "-30việt", "%s: the field shows what an input method composes (%r) and takes "
          "what it commits" % (page.size, composing))
    typing.send_keys(Keys.BACKSPACE * 4, "0")
    page.wait_for("Module.textField.text === '-300'", 10)
    page.frames(2)
    shown = area_changed(start, page.area(*field))
    check(shown > 3, "%s: the field shows the typed text -300 (%d pixels changed)" % (page.size, shown))
    typed = page.pixels()
    page.shot("web-typing.png")
    typing.send_keys(Keys.ENTER)
    page.wait_for("Module.textField === null && document.activeElement.id !== 'typing'", 10)
    page.frames(10)
    moved = changed(typed, page.pixels(), 10, 40)
    check(moved > 5, "%s: Enter ends the edit, the keyboard closes and the card moves to x -300 "
          "(%d points changed)" % (page.size, moved))


def wheel_scrolls_the_entry_list(page):
    """Level 1's third wave has more entries than its list shows: a wheel turn over the list moves
    it on by a row."""
    page.load()
    page.frames(30)
    page.tap(*EDITOR)
    page.frames(60)
    page.tap(*NEXT_WAVE)
    page.tap(*NEXT_WAVE)
    page.frames(20)
    before = page.area(*ENTRY_LIST)
    cx, cy = page.to_css(*ENTRY_ROW)
    page.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
        "type": "mouseWheel", "x": cx, "y": cy, "deltaX": 0, "deltaY": 100})
    page.frames(20)
    moved = area_changed(before, page.area(*ENTRY_LIST))
    check(moved > 500, "%s: a wheel turn over the wave's entry list scrolls it (%d pixels changed)" % (
        page.size, moved))


def portrait_note(page):
    """At 390 x 844 (the phone turned upright) the page asks to turn it; back in landscape not."""
    page.resize(390, 844)
    page.wait_for("getComputedStyle(document.getElementById('note')).display === 'flex'", 10)
    covered = page.driver.execute_script(
        "return [[20, 20], [195, 422], [370, 824]].every(([x, y]) =>"
        " document.elementFromPoint(x, y).closest('#note') !== null);")
    check(covered, "390x844: the \"turn your phone\" note covers the page")
    page.shot("web-portrait.png")
    page.resize(*page.dimensions)
    page.wait_for("getComputedStyle(document.getElementById('note')).display === 'none'", 10)
    check(True, "%s: the note is gone in landscape" % page.size)


def checks(page):
    """Everything checked, in order, against one open page. Other checks join the end, one line
    each: their module's run(page)."""
    home_draws(page)
    battle_starts(page)
    spawn_puts_unit(page)
    saves_reach_indexeddb(page)
    web_sound_checks.check_battle(page, page.size)
    reload_keeps_files(page)
    setting_survives_reload(page)
    web_app_checks.damaged_notes(page, check)
    editor_opens(page)
    if page.touch:
        fields_open_a_fitting_keyboard(page)
    typing_reaches_the_field(page)
    if page.touch:
        web_app_checks.back_goes_home(page, PLAY, check)
        portrait_note(page)
    else:
        wheel_scrolls_the_entry_list(page)
    web_pointer_checks.run(page, PLAY)


def run(size, touch, shots, url):
    profile = tempfile.mkdtemp(prefix="kolvar-web-test-")
    # Screenshots at a phone's real density: three device pixels to the CSS pixel.
    driver = open_browser(profile, *size, touch, ratio=3 if shots else 1)
    page = Page(driver, url, size, touch, shots)
    try:
        checks(page)
        print("%s: first frame %.0f ms after the page's start" % (
            page.size, driver.execute_script("return Module.firstFrameAt;")))
        page.collect_errors()
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    check(not page.errors, "%s: no error in the console%s" % (page.size, "".join("\n  " + e for e in page.errors)))


def bench(url, shots):
    """The battle frame with 200 units held still at 1920 x 1080: the median step (building the
    draw list and handing it to WebGL) and the median time from frame to frame."""
    profile = tempfile.mkdtemp(prefix="kolvar-web-bench-")
    driver = open_browser(profile, 1920, 1080, False)
    page = Page(driver, url + "?bench=200", (1920, 1080), False, shots)
    try:
        page.load()
        page.wait_for("Module.frameTimes.length >= 150", 300)
        steps, gaps = driver.execute_script("return [Module.frameTimes, Module.frameGaps];")
        median = lambda v: sorted(v)[len(v) // 2]
        print("bench: 200 units at 1920 x 1080: step %.1f ms median, %.1f ms frame to frame "
              "median (%d frames)" % (median(steps[-120:]), median(gaps[-120:]), len(steps)))
        page.shot("web-bench-200.png")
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
    if not os.path.exists(os.path.join(SITE, "index.html")):
        sys.exit("web-test: no build in %s; run scripts/web-build.sh first" % SITE)
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    server = web_server.serve(SITE)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    if args.bench:
        try:
            bench(url, args.shots)
        finally:
            server.shutdown()
        return
    serve = lambda: web_server.serve(SITE)
    try:
        web_app_checks.manifest_and_icons(url.replace("index.html", ""), check)
        web_app_checks.first_start_on_slow_links(open_browser, serve, check)
        web_app_checks.offline_start(open_browser, serve, check, args.shots)
        web_app_checks.update_on_next_start(open_browser, SITE, check)
        web_app_checks.error_screens(open_browser, serve, check, args.shots)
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

"""The page as an app, for scripts/web-test.py: its manifest and icons, the start without the
network after one visit (the service worker), the error screen without WebGL and with the
program's .wasm missing (and Retry once it is back), a start that survives damaged notes in
localStorage, Back from the map to home, and what a first start downloads and how soon it
draws on a slow phone link. Each check takes what it needs from web-test.py (the browser
opener, a server maker, check)."""

import json
import os
import shutil
import struct
import tempfile
import time
import urllib.request

# The slow links a first start is measured on: name, bit/s down, bit/s up, latency (ms); the
# targets hold for the first one.
LINKS = [("1.6 Mbit/s, 150 ms", 1.6e6, 0.75e6, 150), ("10 Mbit/s, 40 ms", 10e6, 5e6, 40)]
MOST_BYTES = 1000000  # transferred for a first start, compressed
LATEST_FIRST_FRAME_MS = 3000  # on the slowest link: the target, reported on every run
# The check itself fails only well past the target: the time to the first frame holds this
# machine's own work too, shared with whatever else runs (a CI machine may have two cores), so
# the target is a figure to read while a regression (a page that downloads everything before
# its first frame took 17 s) still fails.
FAILING_FIRST_FRAME_MS = 2 * LATEST_FIRST_FRAME_MS

# Notes of unsaved files as a damaged page (or another program) may leave them; each start
# must go on. The last one holds a good note among bad ones: the good one is put back.
DAMAGED_NOTES = [
    "null", "[1, 2]", "{ not json", '"text"',
    json.dumps({"/data/empty": None, "/data/number": 7, "/data/at": {"at": "x", "data": None},
                "/data/kept.txt": {"at": 1, "data": "a2VwdA=="},  # "kept"
                "/data/bad.txt": {"at": 1, "data": "%%% not base64"},
                "/elsewhere/x": {"at": 1, "data": "eA=="}}),
]


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def fetch(url):
    with urllib.request.urlopen(url, timeout=10) as response:
        return response.read(), response.headers


def manifest_and_icons(site_url, check):
    """The manifest as installing browsers want it, every icon a PNG of the size it claims, and
    the page's own icons."""
    data, headers = fetch(site_url + "manifest.webmanifest")
    manifest = json.loads(data)
    check(headers["Content-Type"].startswith("application/manifest+json"),
          "manifest: served as application/manifest+json")
    for key, wanted in [("name", "Kolvar"), ("short_name", "Kolvar"), ("display", "fullscreen"),
                        ("orientation", "landscape"), ("start_url", "./")]:
        check(manifest.get(key) == wanted, "manifest: %s is %r" % (key, wanted))
    check(all(manifest.get(k, "").startswith("#") for k in ("theme_color", "background_color")),
          "manifest: theme and background colours")
    kinds = set()
    for icon in manifest["icons"]:
        picture, _ = fetch(site_url + icon["src"])
        size = png_size(picture)
        check(size is not None and "%dx%d" % size == icon["sizes"] and icon["type"] == "image/png",
              "manifest: %s is a %s PNG" % (icon["src"], icon["sizes"]))
        kinds.add((icon["sizes"], icon.get("purpose", "any")))
    check({("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")} <= kinds,
          "manifest: icons of 192 and 512 pixels, and a maskable one")
    page, _ = fetch(site_url + "index.html")
    for link, side in [('rel="apple-touch-icon" href="icons/apple-touch-icon.png"', 180),
                       ('href="icons/favicon.png"', 32)]:
        name = link.rsplit('"', 2)[-2]
        check(link.encode() in page and png_size(fetch(site_url + name)[0]) == (side, side),
              "page: %s (%d x %d)" % (name, side, side))


def wait(driver, condition, seconds, what):
    end = time.time() + seconds
    while time.time() < end:
        if driver.execute_script("return typeof Module !== 'undefined' && !!(%s);" % condition):
            return
        time.sleep(0.05)
    raise AssertionError("the page never reached %s: %s" % (what, condition))


def with_browser(open_browser, run, *flags, ratio=1):
    """run(driver) in a fresh browser (own profile) at phone size, landscape, with touch."""
    profile = tempfile.mkdtemp(prefix="kolvar-web-app-")
    driver = open_browser(profile, 844, 390, True, list(flags), ratio)
    try:
        return run(driver)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def offline_start(open_browser, serve, check, shots):
    """One visit online; then with the server gone and the network switched off, the page
    starts again from what the service worker kept."""
    server = serve()
    url = "http://127.0.0.1:%d/" % server.server_address[1]

    def run(driver):
        driver.get(url)
        wait(driver, "Module.firstFrameAt > 0", 60, "the first frame online")
        wait(driver, "navigator.serviceWorker.controller", 30, "a service worker in control")
        server.shutdown()
        server.server_close()
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        driver.get(url)
        wait(driver, "Module.firstFrameAt > 0 || Module.startFailure", 60, "a start offline")
        check(driver.execute_script("return Module.firstFrameAt > 0 && !Module.startFailure;"),
              "offline: the page starts with the network off after one visit")
        wait(driver, "Module.frameCount > 30", 30, "frames offline")
        if shots:
            driver.save_screenshot(os.path.join(shots, "web-app-start.png"))
    with_browser(open_browser, run, ratio=3 if shots else 1)


def update_on_next_start(open_browser, site, check):
    """A new build deployed over a visited one is used at the next start, and the new service
    worker replaces the old one's store. (The new build here: the same files, the page marked
    and the worker's build named anew.)"""
    folder = tempfile.mkdtemp(prefix="kolvar-web-deploy-")
    copy = os.path.join(folder, "web")
    shutil.copytree(site, copy)
    import web_server
    server = web_server.serve(copy)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    stores = "caches.keys().then((k) => { window.kolvarStores = k.filter((n) => n.startsWith('kolvar-')); })"

    def run(driver):
        driver.get(url)
        wait(driver, "Module.firstFrameAt > 0 && navigator.serviceWorker.controller", 60, "a first visit")
        old = json.loads(open(os.path.join(copy, "sw.js"), encoding="utf-8").read()
                         .split("const BUILD = ", 1)[1].split(";\n", 1)[0])["id"]
        for name, before, after in [("sw.js", '"id": "%s"' % old, '"id": "%s-next"' % old),
                                    ("index.html", '"build": "%s"' % old, '"build": "%s-next"' % old),
                                    ("index.html", "<head>", '<head>\n<meta name="kolvar-deploy" content="next">')]:
            path = os.path.join(copy, name)
            text = open(path, encoding="utf-8").read().replace(before, after, 1)
            open(path, "w", encoding="utf-8").write(text)
            for packed in (path + ".br", path + ".gz"):
                if os.path.exists(packed):
                    os.remove(packed)  # the new build's text only
        driver.get(url)
        wait(driver, "Module.firstFrameAt > 0", 60, "the start after the deploy")
        check(driver.execute_script("return !!document.querySelector('meta[name=kolvar-deploy]');"),
              "update: the start after a deploy is the new build's page")
        end = time.time() + 30
        while time.time() < end:
            driver.execute_script(stores)
            time.sleep(0.3)
            kept = driver.execute_script("return window.kolvarStores || [];")
            if kept == ["kolvar-%s-next" % old]:
                break
        check(kept == ["kolvar-%s-next" % old], "update: the new worker keeps the new build and removes "
              "the old build's store (%s)" % ", ".join(kept))
    try:
        with_browser(open_browser, run)
    finally:
        server.shutdown()
        shutil.rmtree(folder, ignore_errors=True)


def error_screens(open_browser, serve, check, shots):
    """The page's error screen, in its own words with a Retry button: without WebGL (in English
    and, for a browser set to Vietnamese, in Vietnamese), with the
    program's .wasm missing (Retry starts the game once the file is back), with its data
    stalling, and with its script cut short (the program stops at its start)."""
    server = serve()
    url = "http://127.0.0.1:%d/" % server.server_address[1]

    def shown(driver, kind, words, vietnamese=False):
        wait(driver, "Module.startFailure", 60, "the error screen (%s)" % kind)
        state = driver.execute_script("""
            const f = document.getElementById('failure'), r = document.getElementById('retry');
            const box = r.getBoundingClientRect();
            return [Module.startFailure, !f.hidden && getComputedStyle(f).display !== 'none',
                    f.innerText, box.width > 0 && box.bottom <= innerHeight];""")
        retry = "Thử lại" if vietnamese else "Retry"
        check(state[0] == kind and state[1] and words in state[2] and retry in state[2] and state[3],
              "error screen: %s: %r" % (kind, " / ".join(l for l in state[2].split("\n") if l.strip())))

    def no_webgl(driver):
        driver.get(url)
        shown(driver, "webgl", "WebGL")
        if shots:
            driver.save_screenshot(os.path.join(shots, "web-error.png"))

    def no_webgl_in_vietnamese(driver):
        agent = driver.execute_script("return navigator.userAgent;")
        driver.execute_cdp_cmd("Emulation.setUserAgentOverride",
                               {"userAgent": agent, "acceptLanguage": "vi-VN,vi"})
        driver.get(url)
        shown(driver, "webgl", "Trình duyệt này không vẽ được trò chơi", vietnamese=True)

    def no_wasm(driver):
        server.missing.add(r"\.wasm$")
        driver.get(url)
        shown(driver, "download", "404")
        server.missing.clear()
        driver.find_element("id", "retry").click()
        wait(driver, "Module.firstFrameAt > 0", 60, "the first frame after Retry")
        check(True, "error screen: Retry starts the game once the .wasm is back")

    def stalled(driver):
        server.stalled.add(r"^kolvar\..*\.data$")
        started = time.time()
        driver.get(url)
        shown(driver, "stalled", "20 seconds")
        check(time.time() - started < 40, "error screen: a stalled download is seen after 20 s")
        server.stalled.clear()

    def cut_short(driver):  # a browser of its own: the other's cache holds the whole script
        server.damaged.add(r"^kolvar\..*\.js$")
        driver.get(url)
        shown(driver, "crash", "starting")
        server.damaged.clear()

    try:
        with_browser(open_browser, no_webgl, "--disable-webgl", "--disable-3d-apis",
                     ratio=3 if shots else 1)
        with_browser(open_browser, no_webgl_in_vietnamese, "--disable-webgl", "--disable-3d-apis")
        with_browser(open_browser, no_wasm)
        with_browser(open_browser, stalled)
        with_browser(open_browser, cut_short)
    finally:
        server.shutdown()


def damaged_notes(page, check):
    """Each damaged note of unsaved files in localStorage: the page still starts; bad notes are
    skipped and a good one among them is put back."""
    for notes in DAMAGED_NOTES:
        # Written from another page of the site, so that no write-back of the game's page
        # (which drops the notes it has written back) runs after.
        page.driver.get(page.url.rsplit("/", 1)[0] + "/manifest.webmanifest")
        page.driver.execute_script("localStorage.setItem('kolvar:unsaved-files', arguments[0]);", notes)
        page.load()
    kept = page.driver.execute_script(
        "return FS.analyzePath('/data/kept.txt').exists ? FS.readFile('/data/kept.txt', "
        "{encoding: 'utf8'}) : null;")
    check(kept == "kept", "%s: the start survives %d kinds of damaged notes in localStorage, and "
           "a good note among bad ones is put back" % (page.size, len(DAMAGED_NOTES)))
    page.driver.execute_script("FS.unlink('/data/kept.txt');")
    # Records of the saved files in IndexedDB that are not files: the start goes on.
    idb = """
        const done = arguments[arguments.length - 1], open = indexedDB.open('/data');
        open.onerror = () => done(String(open.error));
        open.onsuccess = () => {
          const db = open.result, t = db.transaction('FILE_DATA', 'readwrite');
          const store = t.objectStore('FILE_DATA');
          %s
          t.oncomplete = () => { db.close(); done('ok'); };
          t.onerror = () => done(String(t.error));
        };"""
    bad = {"/data/no-contents": "{timestamp: new Date(), mode: 33206, contents: null}",
           "/data/no-mode": "{nothing: 1}", "/data/null": "null"}
    put = " ".join("store.put(%s, %s);" % (v, json.dumps(k)) for k, v in bad.items())
    check(page.driver.execute_async_script(idb % put) == "ok", "%s: damaged records put into IndexedDB" % page.size)
    page.load()
    check(page.driver.execute_script("return Module.firstFrameAt > 0;"),
          "%s: the start survives %d damaged records in IndexedDB" % (page.size, len(bad)))
    remove = " ".join("store.delete(%s);" % json.dumps(k) for k in bad)
    page.driver.execute_async_script(idb % remove)
    page.driver.execute_script("for (const p of arguments[0]) if (FS.analyzePath(p).exists) FS.unlink(p);",
                               list(bad))


def back_goes_home(page, play, check):
    """On the map, the browser's (the phone's) Back goes back to the home screen."""
    page.load()
    page.frames(30)
    home = page.pixels()
    page.tap(*play)
    page.until_changed(home, 300, "%s: Play opens the map" % page.size)
    page.driver.back()
    page.frames(30)
    back = page.pixels()
    from_home = sum(1 for ra, rb in zip(home, back) for pa, pb in zip(ra, rb)
                    if sum(abs(x - y) for x, y in zip(pa, pb)) > 60)
    still_here = page.driver.execute_script("return Module.frameCount > 0 && Module.backPresses === 1;")
    check(still_here and from_home < 100, "%s: Back on the map goes home (%d points differ from "
          "home) and the page stays" % (page.size, from_home))


def first_start_on_slow_links(open_browser, serve, check):
    """A first visit (nothing kept) on each emulated link: the bytes transferred, compressed,
    and the time to the first drawn frame. The link is emulated but the processor is this
    machine's, shared with other work: a first frame later than the target on the slow link is
    measured once more, and both figures are shown."""
    figures = []
    for index, (name, down, up, latency) in enumerate(LINKS):
        for attempt in (1, 2):
            server = serve()
            url = "http://127.0.0.1:%d/" % server.server_address[1]

            def run(driver):
                driver.execute_cdp_cmd("Network.enable", {})
                driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                    "offline": False, "latency": latency, "downloadThroughput": down / 8,
                    "uploadThroughput": up / 8})
                driver.get(url)
                wait(driver, "Module.firstFrameAt > 0", 120, "the first frame on " + name)
                return driver.execute_script("""
                    const all = performance.getEntriesByType('navigation')
                        .concat(performance.getEntriesByType('resource'))
                        .filter((e) => e.startTime <= Module.firstFrameAt);
                    return [Module.firstFrameAt, all.reduce((n, e) => n + e.transferSize, 0)];""")
            try:
                first, sent = with_browser(open_browser, run)
            finally:
                server.shutdown()
            encodings = sorted({e or "none" for _, e, _ in server.sent})
            print("web-app: %s: first frame after %.0f ms, %.0f KB transferred (%s; load average "
                  "%.0f)" % (name, first, sent / 1024, ", ".join(encodings), os.getloadavg()[0]))
            if index > 0 or first <= LATEST_FIRST_FRAME_MS:
                break
        figures.append((name, first, sent))
    name, first, sent = figures[0]
    check(sent <= MOST_BYTES, "first start: %.0f KB transferred, at most %d KB" % (
        sent / 1024, MOST_BYTES // 1024))
    met = "within" if first <= LATEST_FIRST_FRAME_MS else "past"
    check(first <= FAILING_FIRST_FRAME_MS,
          "first start on %s: first frame after %.1f s, %s the %.1f s target (failing past %.1f s)"
          % (name, first / 1000, met, LATEST_FIRST_FRAME_MS / 1000, FAILING_FIRST_FRAME_MS / 1000))
    return figures

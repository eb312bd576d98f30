"""The browser's WebGL renderer against the desktop's software renderer, on the same scenes.

The render scenes (src/app/RenderScenes.h: pictures, mirrored pictures, opacity, skinned unit
figures, the grey material, shapes and fill, texts, a battle frame, at 1920 x 1080; the battle
again at 844 x 390) are drawn twice: by the desktop build's kolvar-scenes tool with the software renderer, and by the page
with ?scenes in headless Chromium with WebGL. Each pair must agree: nearly every pixel within a
small difference per channel of its counterpart or of a neighbour of it (edges may be smoothed
or rounded differently, texts are rasterised by another library) and a small mean difference
over the whole picture; a wrong picture, colour, mirroring, opacity or place fails. Both
pictures of every scene are written to build/web-pixels/, and a diff picture for each scene that
fails. The check also proves on the pictures it has that it would see each of them mirrored,
moved, darkened or with its colours swapped."""

import base64
import glob
import io
import os
import shutil
import subprocess
import tempfile
import time

import numpy
from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "build", "web-pixels")

# A pixel agrees when it is within CLOSE on every channel of the other picture's pixel at the
# same place or one pixel away (an edge may fall on the next pixel). A scene agrees when at least
# a share of its pixels agree and the mean of what their differences exceed ROUNDING by is at
# most a bound (blending rounds by a level or two everywhere): (share, bound) per scene. Texts are rasterised by two libraries
# (FreeType with hinting on the desktop, stb_truetype in the page): their glyphs sit a pixel or
# more apart at the end of a long line. The battle frame is full of mesh edges, which WebGL
# smooths and the software renderer does not, and of texts; at a phone's size more so, as
# everything is drawn at a third of its size.
CLOSE, ROUNDING = 24, 3
TOLERANCE = {"text": (0.975, 2.0), "battle": (0.98, 1.5), "phone-battle": (0.96, 2.5)}
DEFAULT_TOLERANCE = (0.99, 0.5)


def scenes_tool():
    """The kolvar-scenes of the newest desktop build (ci, release or debug; KOLVAR_SCENES
    names another)."""
    if os.environ.get("KOLVAR_SCENES"):
        return os.environ["KOLVAR_SCENES"]
    built = [path for preset in ("ci", "release", "debug")
             for path in glob.glob(os.path.join(ROOT, "build", preset, "src", "**", "kolvar-scenes"),
                                   recursive=True)
             if os.path.isfile(path)]
    if not built:
        raise AssertionError("pixels: no desktop build has kolvar-scenes; build one first "
                             "(cmake --preset release && cmake --build --preset release -j3)")
    return max(built, key=os.path.getmtime)


def desktop_pictures(folder):
    """The scenes drawn by the software renderer: {name: (pixels, draw items)}."""
    tool = scenes_tool()
    print("pixels: the software renderer's pictures by", os.path.relpath(tool, ROOT))
    data = tempfile.mkdtemp(prefix="kolvar-scenes-data-")
    try:
        done = subprocess.run([tool, folder], env={**os.environ, "KOLVAR_DATA_DIR": data},
                              capture_output=True, text=True, timeout=300)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    if done.returncode != 0:
        raise AssertionError("pixels: kolvar-scenes failed:\n" + done.stderr)
    out = {}
    with open(os.path.join(folder, "scenes.txt")) as listing:
        for line in listing:
            name, items = line.split()
            with Image.open(os.path.join(folder, name + ".png")) as picture:
                out[name] = (numpy.asarray(picture.convert("RGB")), int(items))
    return out


def page_pictures(open_browser, url, folder):
    """The scenes drawn by WebGL in the page: {name: (pixels, draw items)}; also written to
    folder as PNG files. Fails on any error in the browser's console."""
    profile = tempfile.mkdtemp(prefix="kolvar-web-pixels-")
    driver = open_browser(profile, 1280, 720, False)
    try:
        driver.get(url + "?scenes")
        end = time.time() + 120
        while not driver.execute_script("return typeof Module !== 'undefined' && !!Module.picturesDone;"):
            if time.time() > end:
                raise AssertionError("pixels: the page never drew its scenes: " + "; ".join(
                    e["message"] for e in driver.get_log("browser")))
            time.sleep(0.2)
        count = driver.execute_script("return Module.pictures.length;")
        out = {}
        for i in range(count):
            name, items, png = driver.execute_script("""
                const p = Module.pictures[arguments[0]];
                const c = document.createElement('canvas');
                c.width = p.width; c.height = p.height;
                c.getContext('2d').putImageData(
                    new ImageData(new Uint8ClampedArray(p.pixels.buffer), p.width, p.height), 0, 0);
                return [p.name, p.items, c.toDataURL('image/png')];""", i)
            data = base64.b64decode(png.split(",", 1)[1])
            with open(os.path.join(folder, name + ".png"), "wb") as f:
                f.write(data)
            with Image.open(io.BytesIO(data)) as picture:
                out[name] = (numpy.asarray(picture.convert("RGB")), items)
        errors = [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    if errors:
        raise AssertionError("pixels: errors in the console:\n  " + "\n  ".join(errors))
    return out


def nearest(a, b):
    """Each pixel of a's largest channel difference from the best match in b at most one pixel
    away."""
    height, width = a.shape[:2]
    padded = numpy.pad(b, ((1, 1), (1, 1), (0, 0)), mode="edge")
    best = None
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            moved = padded[1 + dy:1 + dy + height, 1 + dx:1 + dx + width]
            d = (numpy.maximum(a, moved) - numpy.minimum(a, moved)).max(axis=2)
            best = d if best is None else numpy.minimum(best, d)
    return best


def difference(a, b):
    """Each pixel's difference between the pictures, both ways: a smoothed edge pixel has its
    match beside it in the other picture, a missing line has none."""
    return numpy.maximum(nearest(a, b), nearest(b, a)).astype(numpy.int16)


def agree(name, a, b):
    """(agrees, share of close pixels, mean difference beyond rounding) of a scene's pictures."""
    if a.shape != b.shape:
        return False, 0.0, 255.0
    d = difference(a, b)
    share, mean = float((d <= CLOSE).mean()), float(numpy.maximum(d - ROUNDING, 0).mean())
    least, most = TOLERANCE.get(name, DEFAULT_TOLERANCE)
    return share >= least and mean <= most, share, mean


def diff_picture(a, b, path):
    """The desktop picture faded to grey, with every pixel that does not agree in magenta
    (brighter the more it differs)."""
    d = difference(a, b)
    grey = (a.mean(axis=2) * 0.35).astype(numpy.uint8)
    out = numpy.stack([grey, grey, grey], axis=2)
    far = d > CLOSE
    level = numpy.clip(96 + d * 2, 0, 255).astype(numpy.uint8)
    out[far] = numpy.stack([level, numpy.zeros_like(level), level], axis=2)[far]
    Image.fromarray(out).save(path)


# Faults the comparison must see in every scene.
FAULTS = {
    "mirrored": lambda p: p[:, ::-1],
    "moved 3 px right": lambda p: numpy.roll(p, 3, axis=1),
    "moved 3 px down": lambda p: numpy.roll(p, 3, axis=0),
    "15 % darker": lambda p: (p * 0.85).astype(numpy.uint8),
    "with red and blue swapped": lambda p: p[:, :, ::-1],
}


def check(open_browser, url, report):
    """Draws the scenes both ways and compares them; report(condition, what) records each
    result (and raises on a failed one)."""
    desktop_dir, page_dir = os.path.join(OUT, "desktop"), os.path.join(OUT, "page")
    shutil.rmtree(OUT, ignore_errors=True)
    os.makedirs(desktop_dir)
    os.makedirs(page_dir)
    desktop = desktop_pictures(desktop_dir)
    page = page_pictures(open_browser, url, page_dir)
    report(sorted(page) == sorted(desktop),
           "pixels: the page drew the same scenes (%s)" % ", ".join(sorted(page)))
    failed = []
    for name, (want, items) in desktop.items():
        got, page_items = page[name]
        ok, share, mean = agree(name, want, got)
        print("pixels: %-9s %6.2f %% of pixels agree, mean difference %.3f, %d / %d draw items"
              % (name, share * 100, mean, items, page_items))
        if not ok or items != page_items:
            diff_picture(want, got, os.path.join(OUT, name + "-diff.png"))
            failed.append(name)
    seen = [(fault, name) for fault, spoil in FAULTS.items() for name, (want, _) in desktop.items()
            if not agree(name, want, spoil(page[name][0]))[0]]
    for fault in FAULTS:
        caught = [name for f, name in seen if f == fault]
        report(len(caught) == len(desktop),
               "pixels: the comparison sees the page's pictures %s (in %d of %d scenes)"
               % (fault, len(caught), len(desktop)))
    report(not failed, "pixels: WebGL draws every scene as the software renderer does%s" % (
        "" if not failed else "; not: %s (diff pictures in %s)" % (", ".join(failed),
                                                                    os.path.relpath(OUT, ROOT))))

#!/usr/bin/python3
"""Puts the browser build's site together (run by the web build, cmake/Web.cmake's steps).

    web-site.py font --font TTF --texts DIR [DIR..] --out TTF
        The font cut down to the characters the game can show: every character of the texts
        in DIR's JSON files and of the string literals in its C++ sources, Latin (Basic, Latin-1,
        Extended-A) and Vietnamese with its combining marks, and the common punctuation.

    web-site.py site --program DIR --page DIR --sounds DIR --out DIR
        The site: the program's kolvar.js, kolvar.wasm and kolvar.data, the page's scripts and
        the game's Ogg sounds (sounds/hit.1a2b3c4d5e.ogg: the page downloads them after the
        first frame) under names that carry their contents' hash (kolvar.1a2b3c4d5e.wasm), so a
        host may keep them for ever; index.html told those names and sizes; the service worker (sw.js) told the
        build and every file to keep; the manifest and its icons; a .br and a .gz beside every
        file that compresses. Prints what a first visit downloads.
"""

import argparse
import brotli
import gzip
import hashlib
import json
import re
import shutil
import struct
import sys
from pathlib import Path

# Latin and Vietnamese: Basic Latin, Latin-1 and Latin Extended-A (the languages written in
# Latin letters), Vietnamese's horned letters, the combining marks its input methods may leave
# (grave, acute, circumflex, tilde, breve, hook above, horn, dot below), its precomposed vowels
# (Latin Extended Additional from A with dot below), the common punctuation, the dong and euro
# signs, and the replacement character.
RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x1A0, 0x1A1), (0x1AF, 0x1B0), (0x300, 0x303),
          (0x306, 0x306), (0x309, 0x309), (0x31B, 0x31B), (0x323, 0x323), (0x1EA0, 0x1EF9),
          (0x2010, 0x2027), (0x2030, 0x203A), (0x20AB, 0x20AC), (0xFFFD, 0xFFFD)]
HASHED = ("kolvar.js", "kolvar.wasm", "kolvar.data")
# Files kept as they are named: the page, its service worker and manifest (at fixed addresses).
FIXED = ("index.html", "sw.js", "manifest.webmanifest", "favicon.ico")
NO_COMPRESSION = (".png", ".ogg", ".br", ".gz")


def json_strings(value):
    """Every string of a JSON value, its objects' keys among them."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from json_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)


# A C++ string literal's universal character names: \u25C0, \U0001F600.
ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def text_characters(folders):
    """Every character of the JSON texts and the C++ string literals under the folders (the
    literals' \\u escapes decoded)."""
    found = set()
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    for folder in folders:
        for path in Path(folder).rglob("*"):
            if path.suffix == ".json":
                for text in json_strings(json.loads(path.read_text(encoding="utf-8"))):
                    found.update(text)
            elif path.suffix in (".cpp", ".h"):
                for match in literal.finditer(path.read_text(encoding="utf-8")):
                    text = match.group(1)
                    found.update(ESCAPE.sub("", text))
                    found.update(chr(int(a or b, 16)) for a, b in ESCAPE.findall(text))
    return {ord(c) for c in found if ord(c) >= 0x20}


def cut_font(args):
    from fontTools import subset
    wanted = text_characters(args.texts)
    for first, last in RANGES:
        wanted.update(range(first, last + 1))
    options = subset.Options()
    options.layout_features = ["*"]  # kerning and the marks' placement stay
    options.name_IDs = ["*"]  # the licence's name records stay with the font
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # a font editor's timestamps
    options.hinting = False  # the page draws without hinting
    font = subset.load_font(args.font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted))
    subsetter.subset(font)
    args.out.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, str(args.out), options)
    print("web-site: %s cut to %d characters: %d KB (was %d KB)" % (
        Path(args.font).name, len(wanted), args.out.stat().st_size // 1024,
        Path(args.font).stat().st_size // 1024))


def hashed_name(path, data):
    stem, dot, ext = path.name.partition(".")
    return "%s.%s.%s" % (stem, hashlib.sha256(data).hexdigest()[:10], ext)


def put_together(args):
    out = args.out
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    names, sizes = {}, {}
    # The program, and the page's scripts, under their hashed names.
    sources = [args.program / name for name in HASHED]
    sources += sorted(p for p in args.page.glob("*.js") if p.name not in FIXED)
    for source in sources:
        data = source.read_bytes()
        names[source.name] = hashed_name(source, data)
        sizes[source.name] = len(data)
        (out / names[source.name]).write_bytes(data)
    # The sounds, by their resource paths.
    (out / "sounds").mkdir()
    sounds = []
    for source in sorted(args.sounds.glob("*.ogg")):
        data = source.read_bytes()
        name = "sounds/" + hashed_name(source, data)
        (out / name).write_bytes(data)
        sounds.append({"file": "sounds/" + source.name, "name": name, "size": len(data)})
    shutil.copytree(args.page / "icons", out / "icons")
    write_ico(out / "icons" / "favicon.png", out / "favicon.ico")
    shutil.copy(args.page / "manifest.webmanifest", out)
    build = hashlib.sha256("".join(sorted(names.values())).encode()).hexdigest()[:10]
    # The page: its scripts' names, and the program's names and sizes.
    page = (args.page / "index.html").read_text(encoding="utf-8")
    for name in names:
        if name.endswith(".js") and name != "kolvar.js":
            page = page.replace('src="%s"' % name, 'src="%s"' % names[name])
    program = {"build": build, "sounds": sounds,
               **{key.split(".")[1]: {"name": names[key], "size": sizes[key]} for key in HASHED}}
    page = replace_once(page, "const KOLVAR_BUILD = null;",
                        "const KOLVAR_BUILD = %s;" % json.dumps(program))
    preload = "\n".join('<link rel="preload" href="%s" as="fetch" crossorigin="anonymous">'
                        % program[key]["name"] for key in ("wasm", "data", "js"))
    page = replace_once(page, "<!-- KOLVAR_PRELOAD: the program's files, asked for at once "
                        "(filled in by the build) -->", preload)
    (out / "index.html").write_text(page, encoding="utf-8")
    # The service worker: the build and every file it keeps.
    kept = ["./", "index.html", "manifest.webmanifest"] + sorted(names.values())
    kept += [sound["name"] for sound in sounds]
    kept += sorted("icons/" + p.name for p in (out / "icons").iterdir()) + ["favicon.ico"]
    worker = (args.page / "sw.js").read_text(encoding="utf-8")
    worker = replace_once(worker, "const BUILD = null;", "const BUILD = %s;" % json.dumps(
        {"id": build, "files": kept}))
    (out / "sw.js").write_text(worker, encoding="utf-8")
    compress_all(out, program)


def write_ico(png, ico):
    """favicon.ico, for browsers that ask for it on their own: the PNG in an icon file."""
    data = png.read_bytes()
    width, height = struct.unpack(">II", data[16:24])
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), 22)
    ico.write_bytes(struct.pack("<HHH", 0, 1, 1) + entry + data)


def replace_once(text, placeholder, value):
    if text.count(placeholder) != 1:
        sys.exit("web-site: the placeholder %r is not in the file once" % placeholder)
    return text.replace(placeholder, value)


def compress_all(out, program):
    first_visit = {"": 0, ".gz": 0, ".br": 0}
    downloaded = {"index.html", program["js"]["name"], program["wasm"]["name"],
                  program["data"]["name"]}
    for path in sorted(p for p in out.rglob("*") if p.is_file()):
        data = path.read_bytes()
        packed = {"": data}
        if path.suffix not in NO_COMPRESSION:
            packed[".gz"] = gzip.compress(data, 9, mtime=0)
            packed[".br"] = brotli.compress(data, quality=11)
            for ext in (".gz", ".br"):
                path.with_name(path.name + ext).write_bytes(packed[ext])
        if path.name in downloaded or path.suffix == ".js":
            for ext in first_visit:
                first_visit[ext] += len(packed.get(ext, data))
    print("web-site: the page in %s; its first frame needs %d KB (%d KB gzip, %d KB brotli)"
          % (out, first_visit[""] // 1024, first_visit[".gz"] // 1024, first_visit[".br"] // 1024))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    steps = parser.add_subparsers(dest="step", required=True)
    font = steps.add_parser("font")
    font.add_argument("--font", type=Path, required=True)
    font.add_argument("--texts", type=Path, nargs="+", required=True)
    font.add_argument("--out", type=Path, required=True)
    site = steps.add_parser("site")
    site.add_argument("--program", type=Path, required=True)
    site.add_argument("--page", type=Path, required=True)
    site.add_argument("--sounds", type=Path, required=True)
    site.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    cut_font(args) if args.step == "font" else put_together(args)


if __name__ == "__main__":
    main()

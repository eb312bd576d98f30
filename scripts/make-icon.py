#!/usr/bin/env python3
"""Makes the game's icon: a lane at dusk between the blue allied core and the red enemy one,
with crossed swords above, on a rounded square. Python's standard library only.

    python3 scripts/make-icon.py [--out DIR] [--web-out WEB]

Writes kolvar-48.png, kolvar-128.png and kolvar-256.png (RGBA) into DIR (resources/icon by
default). The window shows the 128 one; the install puts each into the desktop's icon theme.
The web page's icons go to WEB (src/platform/web/page/icons by default): kolvar-192.png and kolvar-512.png (the rounded square),
kolvar-maskable-512.png (the whole square filled, the picture within the middle 80 %, which a
phone's launcher may cut to a circle), apple-touch-icon.png (180, filled, as iOS wants it) and
favicon.png (32).
Every pixel is the average of 4 x 4 samples of the shapes, so edges are smooth at every size,
and the output is the same on every run.
"""

import argparse
import math
import struct
import zlib
from pathlib import Path

SIZES = (48, 128, 256)
# The page's icons: name, size, filled (no transparent corners, the picture in the safe zone).
WEB_ICONS = (("kolvar-192.png", 192, False), ("kolvar-512.png", 512, False),
             ("kolvar-maskable-512.png", 512, True), ("apple-touch-icon.png", 180, True),
             ("favicon.png", 32, False))
SAFE_ZONE = 0.8  # of a maskable icon's side, kept whole under any launcher's mask
SAMPLES = 4  # per axis, per pixel

SKY_TOP = (0x1B, 0x24, 0x30)
SKY_LOW = (0x3A, 0x5A, 0x8C)
GRASS = (0x4C, 0x9A, 0x4A)
GRASS_DARK = (0x2F, 0x6B, 0x33)
LANE = (0xC8, 0xA8, 0x6A)
ALLY = (0x2F, 0x6F, 0xE0)
ALLY_LIGHT = (0x6A, 0xA5, 0xFF)
ENEMY = (0xD2, 0x3A, 0x32)
ENEMY_LIGHT = (0xFF, 0x7A, 0x68)
STEEL = (0xE4, 0xE9, 0xEF)
GOLD = (0xF2, 0xD1, 0x6B)


def rounded_square(x, y, r):
    """True inside the unit square with corners of radius r."""
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_polygon(x, y, points):
    inside = False
    n = len(points)
    for i in range(n):
        x0, y0 = points[i]
        x1, y1 = points[(i + 1) % n]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def core(cx, base, w, h):
    """A crystal tower: a pointed shard on a short plinth (y grows downwards)."""
    return [
        (cx - w * 0.5, base),
        (cx - w * 0.5, base - h * 0.55),
        (cx, base - h),
        (cx + w * 0.5, base - h * 0.55),
        (cx + w * 0.5, base),
    ]


def sword(angle, length, width):
    """A sword through the icon's upper centre, its tip up and turned by angle (radians):
    the blade, the cross-guard and the grip as polygons."""
    ox, oy = 0.5, 0.32
    dx, dy = math.sin(angle), -math.cos(angle)
    px, py = -dy, dx

    def at(along, across):
        t = along - 0.5
        return (ox + dx * length * t + px * across, oy + dy * length * t + py * across)

    guard_at = 0.22
    blade_poly = [at(guard_at, width), at(0.86, width), at(1.0, 0), at(0.86, -width),
                  at(guard_at, -width)]
    guard = [at(guard_at - 0.035, width * 3.2), at(guard_at, width * 3.2),
             at(guard_at, -width * 3.2), at(guard_at - 0.035, -width * 3.2)]
    grip = [at(0.0, width * 0.8), at(guard_at - 0.035, width * 0.8),
            at(guard_at - 0.035, -width * 0.8), at(0.0, -width * 0.8)]
    return blade_poly, guard, grip


ALLY_CORE = core(0.2, 0.74, 0.16, 0.34)
ENEMY_CORE = core(0.8, 0.74, 0.16, 0.34)
SWORDS = (sword(math.radians(38), 0.5, 0.03), sword(math.radians(-38), 0.5, 0.03))
GRIP = (0x6B, 0x4A, 0x2B)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def sample(x, y):
    """The colour at a point of the unit square (y down), or None outside the icon."""
    if not rounded_square(x, y, 0.18):
        return None
    horizon = 0.62
    if y < horizon:
        colour = mix(SKY_TOP, SKY_LOW, y / horizon)
    else:
        colour = mix(GRASS, GRASS_DARK, (y - horizon) / (1 - horizon))
        # The lane narrows toward the horizon.
        half = 0.06 + (y - horizon) * 0.9
        if abs(x - 0.5) < half and y > horizon + 0.02:
            colour = LANE
    for points, dark, light in ((ALLY_CORE, ALLY, ALLY_LIGHT), (ENEMY_CORE, ENEMY, ENEMY_LIGHT)):
        if in_polygon(x, y, points):
            cx = points[2][0]
            colour = light if x < cx else dark  # lit from the left
    for blade_poly, guard, grip in SWORDS:
        if in_polygon(x, y, blade_poly):
            colour = STEEL
        elif in_polygon(x, y, guard):
            colour = GOLD
        elif in_polygon(x, y, grip):
            colour = GRIP
    return colour


def filled(x, y):
    """The maskable icon: the icon shrunk into the middle safe zone, the sky all around it."""
    margin = (1 - SAFE_ZONE) / 2
    colour = sample((x - margin) / SAFE_ZONE, (y - margin) / SAFE_ZONE)
    return colour if colour is not None else SKY_TOP


def render(size, shape=None):
    shape = shape or sample
    rows = []
    step = 1.0 / (size * SAMPLES)
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = 0.0
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shape((px * SAMPLES + sx + 0.5) * step, (py * SAMPLES + sy + 0.5) * step)
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        covered += 1
            if covered:
                row += bytes((round(r / covered), round(g / covered), round(b / covered),
                              round(255 * covered / SAMPLES**2)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = Path(__file__).resolve().parent.parent
    parser.add_argument("--out", type=Path, default=root / "resources" / "icon")
    parser.add_argument("--web-out", type=Path,
                        default=root / "src" / "platform" / "web" / "page" / "icons")
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        path = args.out / f"kolvar-{size}.png"
        path.write_bytes(png(size, render(size)))
        print(f"make-icon: wrote {path}")
    args.web_out.mkdir(parents=True, exist_ok=True)
    for name, size, full in WEB_ICONS:
        path = args.web_out / name
        path.write_bytes(png(size, render(size, filled if full else None)))
        print(f"make-icon: wrote {path}")


if __name__ == "__main__":
    main()

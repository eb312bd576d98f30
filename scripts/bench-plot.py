#!/usr/bin/env python3
"""Plots the battle step cost against units per side from the benchmark suite's JSON.

    scripts/bench-plot.py bench.json docs/perf-battle-step.png [floors.json]

Reads the BM_BattleStep runs (per_side:N, real time per frame; the median of the runs of a
size), fits the growth exponent on log-log axes by least squares, prints it, and writes a PNG
(log-log plot with the measured points and the fitted line; with floors.json, the file
scripts/bench-floor.sh writes, also both floors and the targets, a ratio to the faster floor at
each size) using only the standard library: the pixels are drawn here and packed with zlib, the
letters come from a small built-in 5 x 7 font.
"""

import json
import math
import re
import statistics
import struct
import sys
import zlib

WIDTH, HEIGHT = 900, 600
LEFT, RIGHT, TOP, BOTTOM = 110, 40, 70, 90

# ---- The measurements --------------------------------------------------------------------------


def battle_points(path):
    """(units per side, microseconds per frame) of every BM_BattleStep run, by units."""
    with open(path, encoding="utf-8") as f:
        report = json.load(f)
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    runs = {}
    for run in report.get("benchmarks", []):
        m = re.match(r"BM_BattleStep/per_side:(\d+)", run.get("name", ""))
        if not m or run.get("run_type") == "aggregate":
            continue
        runs.setdefault(int(m.group(1)), []).append(run["real_time"] * scale[run.get("time_unit", "ns")])
    if len(runs) < 2:
        sys.exit("bench-plot: the report needs BM_BattleStep runs for at least two sizes")
    return sorted((n, statistics.median(values)) for n, values in runs.items())


# The targets: at most this many times the faster floor's frame, by units per side.
TARGET_RATIOS = {50: 5.0, 200: 3.0, 1000: 3.0, 2000: 3.5, 5000: 4.0}


def floor_points(path):
    """{floor name: [(units per side, microseconds per frame)]} from bench-floor-floors.json."""
    with open(path, encoding="utf-8") as f:
        floors = json.load(f)
    return {name: sorted((int(n), us) for n, us in sizes.items()) for name, sizes in floors.items()}


def fit_exponent(points):
    """Least-squares slope and intercept of log(cost) against log(units)."""
    xs = [math.log(n) for n, _ in points]
    ys = [math.log(c) for _, c in points]
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    slope = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)
    return slope, my - slope * mx


# ---- Pixels --------------------------------------------------------------------------------------

FONT = {  # 5 x 7, one string of five bits per row
    "0": "01110 10001 10011 10101 11001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11110 00001 00001 01110 00001 00001 11110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110", "D": "11100 10010 10001 10001 10001 10010 11100",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 10001 11001 10101 10011 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
    ".": "00000 00000 00000 00000 00000 01100 01100", ",": "00000 00000 00000 00000 01100 00100 01000",
    ":": "00000 01100 01100 00000 01100 01100 00000", "-": "00000 00000 00000 11111 00000 00000 00000",
    "/": "00001 00010 00010 00100 01000 01000 10000", "(": "00010 00100 01000 01000 01000 00100 00010",
    ")": "01000 00100 00010 00010 00010 00100 01000", "=": "00000 00000 11111 00000 11111 00000 00000",
    "^": "00100 01010 10001 00000 00000 00000 00000", " ": "00000 00000 00000 00000 00000 00000 00000",
    ">": "01000 00100 00010 00001 00010 00100 01000",
}


class Canvas:
    def __init__(self, w, h, background):
        self.w, self.h = w, h
        self.px = bytearray(bytes(background) * (w * h))

    def dot(self, x, y, color):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = 3 * (y * self.w + x)
            self.px[i:i + 3] = bytes(color)

    def rect(self, x0, y0, x1, y1, color):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.dot(x, y, color)

    def line(self, x0, y0, x1, y1, color, width=1, dash=0):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for s in range(int(steps) + 1):
            if dash and (s // dash) % 2:
                continue
            x = round(x0 + (x1 - x0) * s / steps)
            y = round(y0 + (y1 - y0) * s / steps)
            self.rect(x - width // 2, y - width // 2, x - width // 2 + width, y - width // 2 + width, color)

    def text(self, x, y, words, color, scale=2):
        for ch in words.upper():
            rows = FONT.get(ch, FONT[" "]).split()
            for r, bits in enumerate(rows):
                for c, bit in enumerate(bits):
                    if bit == "1":
                        self.rect(x + c * scale, y + r * scale, x + (c + 1) * scale, y + (r + 1) * scale, color)
            x += 6 * scale

    def png(self):
        raw = b"".join(b"\x00" + bytes(self.px[3 * y * self.w:3 * (y + 1) * self.w]) for y in range(self.h))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def text_width(words, scale=2):
    return len(words) * 6 * scale


# ---- The plot ------------------------------------------------------------------------------------


def plot(points, slope, intercept, out, floors=None):
    ink, grid, accent, fit, target = (30, 30, 30), (222, 226, 232), (37, 99, 235), (234, 88, 12), (22, 163, 74)
    floor_colors = {"limit": (120, 120, 120), "limit_grid": (147, 51, 234)}
    floor_labels = {"limit": "LINEAR FLOOR", "limit_grid": "GRID FLOOR"}
    floors = floors or {}
    c = Canvas(WIDTH, HEIGHT, (255, 255, 255))
    xmin, xmax = math.log10(30), math.log10(8000)
    costs = [cost for _, cost in points] + [us for series in floors.values() for _, us in series]
    ymin = math.floor(math.log10(min(costs) / 1.5))
    ymax = math.ceil(math.log10(max(costs) * 1.5))

    def X(n):
        return LEFT + (math.log10(n) - xmin) / (xmax - xmin) * (WIDTH - LEFT - RIGHT)

    def Y(us):
        return HEIGHT - BOTTOM - (math.log10(us) - ymin) / (ymax - ymin) * (HEIGHT - TOP - BOTTOM)

    # Grid and axes: decades and their 2x and 5x marks.
    for decade in range(ymin, ymax + 1):
        for k in (1, 2, 5):
            v = k * 10 ** decade
            if ymin <= math.log10(v) <= ymax:
                y = round(Y(v))
                c.line(LEFT, y, WIDTH - RIGHT, y, grid)
                label = f"{v:g}" if v < 1e4 else f"{v:.0e}".replace("+0", "")
                c.text(LEFT - 10 - text_width(label), y - 7, label, ink)
    for n in (50, 100, 200, 500, 1000, 2000, 5000):
        x = round(X(n))
        c.line(x, TOP, x, HEIGHT - BOTTOM, grid)
        c.text(x - text_width(str(n)) // 2, HEIGHT - BOTTOM + 12, str(n), ink)
    c.line(LEFT, TOP, LEFT, HEIGHT - BOTTOM, ink, 2)
    c.line(LEFT, HEIGHT - BOTTOM, WIDTH - RIGHT, HEIGHT - BOTTOM, ink, 2)

    # The floors, and the targets: a ratio to the faster floor at each size.
    for name, series in floors.items():
        color = floor_colors.get(name, ink)
        for (na, ua), (nb, ub) in zip(series, series[1:]):
            c.line(round(X(na)), round(Y(ua)), round(X(nb)), round(Y(ub)), color, 2)
        for n, us in series:
            x, y = round(X(n)), round(Y(us))
            c.rect(x - 3, y - 3, x + 4, y + 4, color)
    if len(floors) == 2:
        faster = {n: min(dict(s)[n] for s in floors.values()) for n, _ in next(iter(floors.values()))}
        for n, ratio in TARGET_RATIOS.items():
            if n in faster:
                x, y = round(X(n)), round(Y(faster[n] * ratio))
                c.line(x - 18, y, x + 18, y, target, 3)
    legend_y = TOP + 36
    if floors:
        c.text(LEFT + 20, legend_y, "OURS: BM_BATTLESTEP (SQUARES)", accent)
        legend_y += 20
    for name in floors:
        c.text(LEFT + 20, legend_y, floor_labels.get(name, name), floor_colors.get(name, ink))
        legend_y += 20
    if floors:
        c.text(LEFT + 20, legend_y, "TARGET: K X THE FASTER FLOOR (BARS)", target)

    # The fitted line, then the measured points.
    n0, n1 = 40, 6000
    c.line(round(X(n0)), round(Y(math.exp(intercept) * n0 ** slope)),
           round(X(n1)), round(Y(math.exp(intercept) * n1 ** slope)), fit, 2, dash=8)
    for n, us in points:
        x, y = round(X(n)), round(Y(us))
        c.rect(x - 5, y - 5, x + 6, y + 6, accent)
        c.text(x + 10, y - 22, f"{us:.0f}", accent)

    c.text(LEFT, 16, "BATTLE STEP COST AGAINST UNITS PER SIDE", ink, 3)
    c.text(LEFT, 46, "MICROSECONDS PER FRAME, ONE CORE, RELEASE BUILD (LOG SCALES)", ink)
    c.text(LEFT + 20, TOP + 12, f"FIT: COST = N^{slope:.2f} (DASHED)", fit)
    c.text((WIDTH - text_width("UNITS PER SIDE")) // 2, HEIGHT - 40, "UNITS PER SIDE", ink)
    with open(out, "wb") as f:
        f.write(c.png())


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    points = battle_points(sys.argv[1])
    slope, intercept = fit_exponent(points)
    floors = floor_points(sys.argv[3]) if len(sys.argv) == 4 else None
    plot(points, slope, intercept, sys.argv[2], floors)
    for n, us in points:
        print(f"{n:5d} a side: {us:9.1f} us a frame, {1e6 / us:8.0f} frames a second")
    print(f"growth exponent (least squares on log-log): {slope:.2f}")
    for (n0, c0), (n1, c1) in zip(points, points[1:]):
        print(f"  from {n0} to {n1} a side: {math.log(c1 / c0) / math.log(n1 / n0):.2f}")
    print(f"wrote {sys.argv[2]}")


if __name__ == "__main__":
    main()

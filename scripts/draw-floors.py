#!/usr/bin/python3
"""Draws the floors of src/ from the code's own includes: one box per folder, on its floor, and
one arrow per pair of folders where a file of the first includes a header of the second. An
arrow that runs up the order (the few uses the game's classes are placed for) is red and names
the files. Prints the count of folders, arrows and upward arrows.

    python3 scripts/draw-floors.py [--out docs/floors.png]
"""

import argparse
import collections
import os
import re

import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Floor by floor, lowest first; inside a floor, the order its folders may use one another in.
FLOORS = [["platform", "platform/sdl", "platform/web"], ["util", "data", "services", "ui"],
          ["battle", "editor", "campaign"], ["looks"], ["app"], ["tools"], ["main"]]
ORDER = [folder for floor in FLOORS for folder in floor]


def folder_of(path):
    for backend in ("platform/sdl/", "platform/web/"):
        if path.startswith(backend):
            return backend[:-1]
    first = path.split("/")[0]
    return first if first in ORDER else None


def upward(src, dst):
    """True when src may not use dst: dst comes later in the order (the backends apart, which
    only main sees and which see the engine layer)."""
    if dst in ("platform/sdl", "platform/web"):
        return src != "main"
    if src in ("platform/sdl", "platform/web"):
        src = "platform"
    return ORDER.index(dst) > ORDER.index(src)


def edges():
    found = collections.defaultdict(set)
    src_dir = os.path.join(ROOT, "src")
    for folder, _, files in os.walk(src_dir):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(folder, name), src_dir)
            src = folder_of(path)
            if not src:
                continue
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                for header in re.findall(r'^\s*#\s*include\s*"([^"]+)"', f.read(), re.M):
                    dst = folder_of(header)
                    if dst and dst != src:
                        found[(src, dst)].add(path)
    return found


def draw(found, out):
    place = {}
    for row, floor in enumerate(FLOORS):
        for col, folder in enumerate(floor):
            place[folder] = ((col - (len(floor) - 1) / 2) * 3.2, row * 2.2)
    fig, ax = plt.subplots(figsize=(13, 12))
    ax.set_axis_off()
    legend = []
    for (src, dst), files in sorted(found.items(), key=lambda e: upward(*e[0])):
        up = upward(src, dst)
        (x0, y0), (x1, y1) = place[src], place[dst]
        ax.annotate("", xy=(x1, y1), xytext=(x0, y0),
                    arrowprops=dict(arrowstyle="-|>", color="#d62728" if up else "#b8c1cc",
                                    lw=2.4 if up else 0.8, shrinkA=22, shrinkB=22,
                                    connectionstyle="arc3,rad=0.12"))
        if up:
            legend.append("%d  %s -> %s: %s" % (len(legend) + 1, src, dst, ", ".join(sorted(files))))
            ax.text((x0 + x1) / 2, (y0 + y1) / 2 - 0.35, str(len(legend)), fontsize=11,
                    color="white", ha="center", va="center",
                    bbox=dict(boxstyle="circle,pad=0.25", fc="#d62728", ec="none"))
    ax.text(-7.2, -1.6, "\n".join(legend), fontsize=9, color="#d62728", va="top")
    for folder, (x, y) in place.items():
        ax.text(x, y, folder, ha="center", va="center", fontsize=11,
                bbox=dict(boxstyle="round,pad=0.5", fc="#eef2f7", ec="#334155"))
    for row in range(len(FLOORS)):
        ax.text(-7.2, row * 2.2, "floor %d" % row, va="center", fontsize=9, color="#64748b")
    ups = sum(1 for (s, d) in found if upward(s, d))
    ax.set_title("src/ from its includes: %d folders, %d arrows, %d upward (red)" % (
        len(place), len(found), ups))
    ax.set_xlim(-7.5, 7.5)
    ax.set_ylim(-3.2, len(FLOORS) * 2.2 - 1)
    fig.savefig(out, dpi=72, bbox_inches="tight")
    return ups


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "floors.png"))
    args = parser.parse_args()
    found = edges()
    ups = draw(found, args.out)
    print("draw-floors: %d arrows, %d upward: %s" % (len(found), ups, ", ".join(
        "%s -> %s" % e for e in sorted(found) if upward(*e))))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Turns the per-minute lines of a soak log (scripts/soak.sh) into a Markdown table."""
import re
import sys

LINE = re.compile(
    r"soak: minute (\d+): battles (\d+) \(total (\d+); ally wins (\d+), enemy wins (\d+), "
    r"time limit (\d+)\), frames (\d+); pools: units (\d+), health bars (\d+), damage numbers "
    r"(\d+), attacks (\d+); scene objects (\d+); log warnings (\d+), errors (\d+); resident "
    r"(\d+) KiB")

print("| minute | battles | total | frames | units | health bars | damage numbers | attacks "
      "| scene objects | warnings | errors | resident MiB |")
print("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
with open(sys.argv[1], encoding="utf-8") as log:
    for line in log:
        m = LINE.search(line)
        if not m:
            continue
        g = m.groups()
        cells = [g[0], g[1], g[2], g[6], g[7], g[8], g[9], g[10], g[11], g[12], g[13],
                 f"{int(g[14]) / 1024:.1f}"]
        print("| " + " | ".join(cells) + " |")

#!/usr/bin/env python3
"""Plots a `kolvar level sim --csv` table: wins and the allied core's health left per level and
strategy, as two panels of grouped bars.

    build/release/src/kolvar level sim resources/levels/levels.json --economy --csv sim.csv
    scripts/plot-balance.py sim.csv docs/balance.png

Needs python3-matplotlib (scripts/install-deps.sh installs it); run it with the system's
python3 (/usr/bin/python3) when another python3 comes first on PATH.
"""

import collections
import csv
import statistics
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

STRATEGIES = ["idle", "cheapest", "mix", "strongest", "planned"]
COLOURS = ["#94a3b8", "#3b82f6", "#22c55e", "#e0483e", "#a855f7"]


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: plot-balance.py SIM.csv OUT.png")
    wins = collections.defaultdict(int)
    count = collections.defaultdict(int)
    health = collections.defaultdict(list)
    with open(sys.argv[1], newline="") as f:
        for row in csv.DictReader(f):
            key = (int(row["level"]), row["strategy"])
            count[key] += 1
            wins[key] += row["winner"] == "ally"
            health[key].append(100 * int(row["allyHp"]) / max(1, int(row["allyMaxHP"])))
    levels = sorted({level for level, _ in count})
    if not levels:
        sys.exit(f"{sys.argv[1]}: no battles")
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(10, 7), sharex=True)
    width = 0.8 / len(STRATEGIES)
    for i, (strategy, colour) in enumerate(zip(STRATEGIES, COLOURS)):
        xs = [level + (i - (len(STRATEGIES) - 1) / 2) * width for level in levels]
        share = [100 * wins[(l, strategy)] / max(1, count[(l, strategy)]) for l in levels]
        left = [statistics.median(health[(l, strategy)] or [0]) for l in levels]
        top.bar(xs, share, width, label=strategy, color=colour)
        bottom.bar(xs, left, width, color=colour)
        # A bar of nothing is still a result: its 0 is written where the bar would stand.
        for axis, values in ((top, share), (bottom, left)):
            for x, v in zip(xs, values):
                if v == 0:
                    axis.text(x, 1, "0", ha="center", va="bottom", fontsize=8, color=colour)
    seeds = max(count.values())
    top.set_ylabel(f"battles won (%, {seeds} seeds)")
    # Head room above 100 % keeps the legend clear of the bars of the easy levels.
    top.set_ylim(0, 125)
    top.set_yticks(range(0, 101, 20))
    top.legend(ncol=len(STRATEGIES), loc="upper right")
    top.set_title("kolvar level sim: scripted players on every level")
    bottom.set_ylabel("allied core left (median %)")
    bottom.set_ylim(0, 105)
    bottom.set_xlabel("level")
    bottom.set_xticks(levels)
    for axis in (top, bottom):
        axis.grid(axis="y", alpha=0.3)
    fig.tight_layout()
    fig.savefig(sys.argv[2], dpi=90)


if __name__ == "__main__":
    main()

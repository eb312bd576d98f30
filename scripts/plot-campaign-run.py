#!/usr/bin/env python3
"""Plots a `kolvar level sim --campaign-run --csv` table: for each player, the tries it needed
on each level (the median as a bar, the most as a tick) and how many runs got stuck there.

    build/release/src/kolvar level sim resources/levels/levels.json --campaign-run --csv run.csv
    scripts/plot-campaign-run.py run.csv docs/balance-run.png

Needs python3-matplotlib, as scripts/plot-balance.py does.
"""

import collections
import csv
import statistics
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

COLOURS = {"mix + upgrades": "#22c55e", "cheapest": "#3b82f6"}


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: plot-campaign-run.py RUN.csv OUT.png")
    won = collections.defaultdict(list)
    stuck = collections.Counter()
    seeds = collections.defaultdict(set)
    with open(sys.argv[1], newline="") as f:
        for row in csv.DictReader(f):
            key = (row["player"], int(row["level"]))
            seeds[row["player"]].add(row["seed"])
            if row["won"] == "1":
                won[key].append(int(row["tries"]))
            else:
                stuck[key] += 1
    players = [p for p in COLOURS if p in seeds] + [p for p in seeds if p not in COLOURS]
    levels = sorted({level for _, level in list(won) + list(stuck)})
    if not levels:
        sys.exit(f"{sys.argv[1]}: no runs")
    fig, axis = plt.subplots(figsize=(10, 4.5))
    width = 0.8 / len(players)
    for i, player in enumerate(players):
        colour = COLOURS.get(player, "#a855f7")
        xs = [level + (i - (len(players) - 1) / 2) * width for level in levels]
        median = [statistics.median(won[(player, l)]) if won[(player, l)] else 0 for l in levels]
        axis.bar(xs, median, width, color=colour, label=f"{player}: median tries to win")
        reached = [(x, max(won[(player, l)])) for x, l in zip(xs, levels) if won[(player, l)]]
        if reached:
            axis.scatter(*zip(*reached), marker="_", s=200, color="black", zorder=3)
        # Runs that lost a level as often as they may: written over the level, above its ticks.
        for x, level in zip(xs, levels):
            if stuck[(player, level)]:
                top = max(won[(player, level)] or [0])
                axis.text(x, top + 0.3, f"{stuck[(player, level)]} stuck", rotation=90,
                          ha="center", va="bottom", fontsize=8, color=colour)
    axis.scatter([], [], marker="_", s=200, color="black", label="most tries over the seeds")
    axis.set_title(f"kolvar level sim --campaign-run: the campaign in order, "
                   f"{max(len(s) for s in seeds.values())} seeds")
    axis.set_xlabel("level")
    axis.set_ylabel("tries")
    axis.set_xticks(levels)
    axis.set_ylim(0, 12)
    axis.grid(axis="y", alpha=0.3)
    axis.legend(loc="upper right")
    fig.tight_layout()
    fig.savefig(sys.argv[2], dpi=90)


if __name__ == "__main__":
    main()

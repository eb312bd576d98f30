#!/usr/bin/env bash
# Our battle step against the floors: the two flat-array C++ steps of the same simplified rules
# kept beside the project (PEERS, default the first shared/peers found above the checkout):
# limit.cpp walks the opposing list candidate by candidate, limit_grid.cpp asks an exact cell
# grid for the same candidate (the same choices and traces). Both are compiled into a temporary
# folder (their source is never copied into the project), then each round runs both floors and
# BM_BattleStep for every size, interleaved, so that all three see the same load on a shared
# machine. Prints, per size, the median frame time of each, the median of the per-round ratios
# of ours to the faster floor of that round, and the growth exponents between neighbouring
# sizes; writes the benchmark's JSON of every round (bench-floor.json) and the floors' medians
# (bench-floor-floors.json) to OUT_DIR for the plot, and the table to OUT_DIR/bench-floor.txt.
#
#   scripts/bench-floor.sh [OUT_DIR]
#   ROUNDS=5 SIZES="50 200 1000 2000 5000" PEERS=... BENCH=... to change
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/release/perf}"
bench="${BENCH:-$root/build/release/bench/kolvar_bench}"
peers="${PEERS:-}"
if [ -z "$peers" ]; then
    for up in "$root/.." "$root/../.."; do
        [ -f "$up/shared/peers/limit/limit.cpp" ] && { peers="$(cd "$up/shared/peers" && pwd)"; break; }
    done
fi
[ -x "$bench" ] || { echo "bench-floor: no $bench (cmake --build --preset release)" >&2; exit 1; }
for floor in limit limit_grid; do
    [ -f "$peers/limit/$floor.cpp" ] ||
        { echo "bench-floor: no floor at $peers/limit/$floor.cpp (set PEERS)" >&2; exit 1; }
done
mkdir -p "$out"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for floor in limit limit_grid; do
    g++ -std=c++20 -O2 -ffp-contract=off -o "$work/$floor" "$peers/limit/$floor.cpp"
done

python3 - "$bench" "$work" "$out" "${ROUNDS:-5}" "${SIZES:-50 200 1000 2000 5000}" <<'PY'
import json, math, re, statistics, subprocess, sys

bench, work, out, rounds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
sizes = [int(s) for s in sys.argv[5].split()]
floors = ["limit", "limit_grid"]
ours = {n: [] for n in sizes}
theirs = {(f, n): [] for f in floors for n in sizes}
ratios = {n: [] for n in sizes}
reports = []

def floor_us(floor, n):
    # A floor's run is short (600 frames): the median of three runs per round.
    times = []
    for _ in range(3):
        text = subprocess.run([f"{work}/{floor}", str(n), "1", "120", "600"], check=True,
                              capture_output=True, text=True).stdout
        times.append(1e6 / float(re.search(r"frames_per_second=([0-9.]+)", text).group(1)))
    return statistics.median(times)

def ours_us(n):
    text = subprocess.run([bench, f"--benchmark_filter=BM_BattleStep/per_side:{n}/",
                           "--benchmark_format=json"], check=True, capture_output=True,
                          text=True).stdout
    report = json.loads(text)
    if not report["benchmarks"]:
        sys.exit(f"bench-floor: the benchmark has no BM_BattleStep at {n} a side")
    reports.append(report)
    run = report["benchmarks"][0]
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[run["time_unit"]]
    return run["real_time"] * scale

for r in range(rounds):
    for n in sizes:
        linear = floor_us("limit", n)
        o = ours_us(n)
        grid = floor_us("limit_grid", n)
        ours[n].append(o)
        theirs[("limit", n)].append(linear)
        theirs[("limit_grid", n)].append(grid)
        ratios[n].append(o / min(linear, grid))
        print(f"round {r + 1}: N={n} ours {o:.1f} us linear {linear:.2f} us grid {grid:.2f} us "
              f"ratio to the faster {o / min(linear, grid):.2f}", file=sys.stderr, flush=True)

merged = dict(reports[0])
merged["benchmarks"] = [b for rep in reports for b in rep["benchmarks"]]
with open(f"{out}/bench-floor.json", "w", encoding="utf-8") as f:
    json.dump(merged, f, indent=1)
# The floors' medians, for the plot (scripts/bench-plot.py bench-floor.json OUT.png floors.json).
with open(f"{out}/bench-floor-floors.json", "w", encoding="utf-8") as f:
    json.dump({fl: {str(n): statistics.median(theirs[(fl, n)]) for n in sizes} for fl in floors},
              f, indent=1)

med = lambda values: statistics.median(values)
lines = [f"{'N per side':>10} {'ours us':>10} {'linear us':>10} {'grid us':>10} "
         f"{'ratio to faster':>16} {'ratio range':>12}"]
for n in sizes:
    lines.append(f"{n:>10} {med(ours[n]):>10.1f} {med(theirs[('limit', n)]):>10.2f} "
                 f"{med(theirs[('limit_grid', n)]):>10.2f} {med(ratios[n]):>16.2f} "
                 f"{min(ratios[n]):>5.2f}-{max(ratios[n]):<6.2f}")
lines.append("")
lines.append("growth exponents (log time / log units) between neighbouring sizes:")
lines.append(f"{'from':>6} {'to':>6} {'ours':>6} {'linear':>7} {'grid':>6}")
for a, b in zip(sizes, sizes[1:]):
    k = lambda values_a, values_b: math.log(med(values_b) / med(values_a)) / math.log(b / a)
    lines.append(f"{a:>6} {b:>6} {k(ours[a], ours[b]):>6.2f} "
                 f"{k(theirs[('limit', a)], theirs[('limit', b)]):>7.2f} "
                 f"{k(theirs[('limit_grid', a)], theirs[('limit_grid', b)]):>6.2f}")
if 1000 in sizes and 5000 in sizes:
    lines.append(f"ours from 1000 to 5000: "
                 f"{math.log(med(ours[5000]) / med(ours[1000])) / math.log(5):.2f}")
text = "\n".join(lines)
print(text)
with open(f"{out}/bench-floor.txt", "w", encoding="utf-8") as f:
    f.write(text + "\n")
PY

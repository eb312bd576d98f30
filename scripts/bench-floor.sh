#!/usr/bin/env bash
# Our battle step against the floor: the flat-array C++ step of the same simplified rules kept
# beside the project (PEERS, default the first shared/peers found above the checkout). The
# floor is compiled into a temporary folder (its source is never copied into the project), then
# each round runs the floor and BM_BattleStep for every size, interleaved, so that both see the
# same load on a shared machine. Prints, per size, the median frame time of each and the median
# of the per-round ratios; writes the benchmark's JSON of every round to OUT_DIR for the plot.
#
#   scripts/bench-floor.sh [OUT_DIR]    ROUNDS=5 SIZES="50 200 1000" PEERS=... BENCH=... to change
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
[ -f "$peers/limit/limit.cpp" ] || { echo "bench-floor: no floor at $peers/limit/limit.cpp (set PEERS)" >&2; exit 1; }
mkdir -p "$out"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -ffp-contract=off -o "$work/limit" "$peers/limit/limit.cpp"

python3 - "$bench" "$work/limit" "$out" "${ROUNDS:-5}" "${SIZES:-50 200 1000}" <<'PY'
import json, re, statistics, subprocess, sys

bench, floor, out, rounds, sizes = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), [int(s) for s in sys.argv[5].split()]
ours, theirs, ratios, reports = {n: [] for n in sizes}, {n: [] for n in sizes}, {n: [] for n in sizes}, []

def floor_us(n):
    # The floor's run is short (600 frames): the median of three runs per round.
    times = []
    for _ in range(3):
        text = subprocess.run([floor, str(n), "1", "120", "600"], check=True, capture_output=True, text=True).stdout
        times.append(1e6 / float(re.search(r"frames_per_second=([0-9.]+)", text).group(1)))
    return statistics.median(times)

def ours_us(n):
    text = subprocess.run([bench, f"--benchmark_filter=BM_BattleStep/per_side:{n}/", "--benchmark_format=json"],
                          check=True, capture_output=True, text=True).stdout
    report = json.loads(text)
    reports.append(report)
    run = report["benchmarks"][0]
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[run["time_unit"]]
    return run["real_time"] * scale

for r in range(rounds):
    for n in sizes:
        f = floor_us(n)
        o = ours_us(n)
        ours[n].append(o)
        theirs[n].append(f)
        ratios[n].append(o / f)
        print(f"round {r + 1}: N={n} ours {o:.1f} us floor {f:.2f} us ratio {o / f:.2f}", file=sys.stderr)

merged = dict(reports[0])
merged["benchmarks"] = [b for rep in reports for b in rep["benchmarks"]]
with open(f"{out}/bench-floor.json", "w", encoding="utf-8") as f:
    json.dump(merged, f, indent=1)
print(f"{'N per side':>10} {'ours us/frame':>14} {'floor us/frame':>15} {'ratio (median)':>15} {'ratio range':>14}")
for n in sizes:
    print(f"{n:>10} {statistics.median(ours[n]):>14.1f} {statistics.median(theirs[n]):>15.2f} "
          f"{statistics.median(ratios[n]):>15.2f} {min(ratios[n]):>6.2f}-{max(ratios[n]):<6.2f}")
PY

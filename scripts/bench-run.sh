#!/usr/bin/env bash
# The whole performance run behind docs/performance.md: the benchmark suite as JSON, the plot of
# the battle step with its growth exponent, the battle step against the floor (interleaved), the headless scenario as a process (wall time and
# peak memory) and the start-up time. Build first: cmake --preset release && cmake --build
# --preset release.
#
#   scripts/bench-run.sh [OUT_DIR]     (default build/release/perf; extra kolvar_bench options
#                                       in BENCH_ARGS, e.g. BENCH_ARGS=--benchmark_repetitions=3)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/release/perf}"
bench="$root/build/release/bench/kolvar_bench"
[ -x "$bench" ] || { echo "bench-run: no $bench (cmake --build --preset release)" >&2; exit 1; }
mkdir -p "$out"

{ lscpu | grep -E "Model name|^CPU\(s\)|Thread|L2|L3"; g++ --version | head -1; uptime; } > "$out/machine.txt"
# shellcheck disable=SC2086
"$bench" --benchmark_format=json ${BENCH_ARGS:-} > "$out/bench.json"
python3 "$root/scripts/bench-plot.py" "$out/bench.json" "$out/perf-battle-step.png" | tee "$out/battle-step.txt"
"$root/scripts/bench-floor.sh" "$out" | tee "$out/floor.txt"
python3 "$root/scripts/bench-plot.py" "$out/bench-floor.json" "$out/perf-battle-floor.png" \
    "$out/bench-floor-floors.json" | tee "$out/battle-floor.txt"
"$root/scripts/bench-headless.sh" | tee "$out/headless.txt"
"$root/scripts/bench-startup.sh" | tee "$out/startup.txt"
echo "bench-run: results in $out"

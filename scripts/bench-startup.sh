#!/usr/bin/env bash
# Start-up time: `kolvar --screenshot` from process start to its first frame drawn by the
# software renderer and written as a PNG, and `kolvar --headless --frames 1` (start-up and one
# battle frame, nothing drawn) for comparison. Each is run RUNS times (default 10) in a fresh
# data folder; prints the fastest and the median wall time of each. The PNG encoding of a
# battle screen's frame is timed apart (BM_ScreenshotPng/units:0 of the benchmark suite, the
# same picture) and taken from the
# screenshot's median: the start-up to the first drawn frame.
#
#   scripts/bench-startup.sh            KOLVAR=path/to/kolvar RUNS=20 to change
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
kolvar="${KOLVAR:-$root/build/release/src/kolvar}"
bench="${BENCH:-$root/build/release/bench/kolvar_bench}"
runs="${RUNS:-10}"
[ -x "$kolvar" ] || { echo "bench-startup: no $kolvar (cmake --build --preset release)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$kolvar" "$runs" "$work" "${KOLVAR_RESOURCES:-$root/resources}" "$bench" <<'PY'
import json, os, statistics, subprocess, sys, time

kolvar, runs, work, resources, bench = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
env = dict(os.environ, KOLVAR_RESOURCES=resources)

def time_runs(name, args):
    times = []
    for i in range(runs):
        data = os.path.join(work, f"{name}-{i}")
        os.makedirs(data)
        start = time.perf_counter()
        done = subprocess.run([kolvar] + args + ["--data-dir", data], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        times.append((time.perf_counter() - start) * 1000)
        # A run that logs an error (a missing resource) would time a broken start.
        if done.returncode != 0 or "[error]" in done.stderr or "[exception]" in done.stderr:
            sys.exit(f"bench-startup: {name} failed: {done.stderr.strip()}")
    print(f"{name}: fastest {min(times):.1f} ms, median {statistics.median(times):.1f} ms "
          f"over {runs} runs")
    return statistics.median(times)

shot = time_runs("screenshot", ["--screenshot", os.path.join(work, "first-frame.png")])
time_runs("headless-1-frame", ["--headless", "--frames", "1"])
if os.access(bench, os.X_OK):
    report = json.loads(subprocess.run(
        [bench, "--benchmark_filter=BM_ScreenshotPng/units:0$", "--benchmark_repetitions=5",
         "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout)
    png = statistics.median(r["real_time"] for r in report["benchmarks"]
                            if r.get("run_type") == "iteration")
    print(f"png-encoding: median {png:.1f} ms (the same 1920 x 1080 battle screen)")
    print(f"first-drawn-frame: {shot - png:.1f} ms (screenshot median minus the encoding)")
PY

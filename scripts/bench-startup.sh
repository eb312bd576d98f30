#!/usr/bin/env bash
# Start-up time: `kolvar --screenshot` (the first screen drawn by the software renderer and
# written as a PNG) and `kolvar --headless --frames 1` (start-up and one battle frame, nothing
# drawn) for comparison. Each is run RUNS times (default 10) in a fresh data folder; prints the
# fastest and the median wall time of each. A screenshot run says in its log how long encoding
# and writing the PNG took; the start-up to the first drawn frame is each run's wall time minus
# that, the encoding reported apart.
#
#   scripts/bench-startup.sh            KOLVAR=path/to/kolvar RUNS=20 to change
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
kolvar="${KOLVAR:-$root/build/release/src/kolvar}"
runs="${RUNS:-10}"
[ -x "$kolvar" ] || { echo "bench-startup: no $kolvar (cmake --build --preset release)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$kolvar" "$runs" "$work" "${KOLVAR_RESOURCES:-$root/resources}" <<'PY'
import os, re, statistics, subprocess, sys, time

kolvar, runs, work, resources = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
env = dict(os.environ, KOLVAR_RESOURCES=resources)
encoded = re.compile(r"encoded and written in ([0-9.]+) ms")

def time_runs(name, args):
    times, encodings = [], []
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
        if (m := encoded.search(done.stderr)):
            encodings.append(float(m.group(1)))
    print(f"{name}: fastest {min(times):.1f} ms, median {statistics.median(times):.1f} ms "
          f"over {runs} runs")
    return times, encodings

shot, png = time_runs("screenshot", ["--screenshot", os.path.join(work, "first-frame.png"), "-v"])
time_runs("headless-1-frame", ["--headless", "--frames", "1"])
if len(png) == len(shot):
    first = [t - p for t, p in zip(shot, png)]
    print(f"png-encoding: median {statistics.median(png):.1f} ms (encoding and writing the picture)")
    print(f"first-drawn-frame: fastest {min(first):.1f} ms, median {statistics.median(first):.1f} ms "
          f"(each screenshot run minus its own encoding)")
else:
    sys.exit("bench-startup: the screenshot runs did not say how long their encoding took")
PY

#!/usr/bin/env bash
# Start-up time: `kolvar --screenshot` (the first screen drawn by the software renderer and
# written as a PNG) and `kolvar --headless --frames 1` (start-up and one battle frame, nothing
# drawn) for comparison, and `kolvar --version` (the process and its libraries alone). Each is
# run RUNS times (default 10) in a fresh data folder; prints the fastest and the median wall
# time of each. A screenshot run says in its log how long encoding and writing the PNG took; the
# start-up to the first drawn frame is each run's wall time minus that, the encoding reported
# apart.
#
# Given several builds (KOLVAR="old/kolvar new/kolvar"), their runs are interleaved, round by
# round, so that the shared machine's load falls on each alike; each build's figures follow.
#
#   scripts/bench-startup.sh            KOLVAR=path/to/kolvar RUNS=20 to change
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
kolvars="${KOLVAR:-$root/build/release/src/kolvar}"
runs="${RUNS:-10}"
for kolvar in $kolvars; do
  [ -x "$kolvar" ] || { echo "bench-startup: no $kolvar (cmake --build --preset release)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# shellcheck disable=SC2086
python3 - "$runs" "$work" "${KOLVAR_RESOURCES:-$root/resources}" $kolvars <<'PY'
import os, re, statistics, subprocess, sys, time

runs, work, resources, kolvars = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:]
env = dict(os.environ, KOLVAR_RESOURCES=resources)
encoded = re.compile(r"encoded and written in ([0-9.]+) ms")
kinds = {
    "screenshot": lambda data: ["--screenshot", os.path.join(data, "first-frame.png"), "-v"],
    "headless-1-frame": lambda data: ["--headless", "--frames", "1"],
    "version": lambda data: ["--version"],
}
times = {(k, n): [] for k in kolvars for n in kinds}
encodings = {k: [] for k in kolvars}

def run(kolvar, name, i):
    data = os.path.join(work, f"{len(times)}-{name}-{i}-{kolvars.index(kolvar)}")
    os.makedirs(data)
    start = time.perf_counter()
    done = subprocess.run([kolvar] + kinds[name](data) + ["--data-dir", data], env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    times[(kolvar, name)].append((time.perf_counter() - start) * 1000)
    # A run that logs an error (a missing resource) would time a broken start.
    if done.returncode != 0 or "[error]" in done.stderr or "[exception]" in done.stderr:
        sys.exit(f"bench-startup: {kolvar} {name} failed: {done.stderr.strip()}")
    if name == "screenshot":
        m = encoded.search(done.stderr)
        if not m:
            sys.exit(f"bench-startup: {kolvar}: a screenshot run did not say how long its encoding took")
        encodings[kolvar].append(float(m.group(1)))

for i in range(runs):
    for name in kinds:
        for kolvar in kolvars:
            run(kolvar, name, i)

def figures(values):
    return f"fastest {min(values):.1f} ms, median {statistics.median(values):.1f} ms"

for kolvar in kolvars:
    if len(kolvars) > 1:
        print(f"{kolvar}:")
    for name in kinds:
        print(f"{name}: {figures(times[(kolvar, name)])} over {runs} runs")
    png = encodings[kolvar]
    first = [t - p for t, p in zip(times[(kolvar, "screenshot")], png)]
    print(f"png-encoding: median {statistics.median(png):.1f} ms (encoding and writing the picture)")
    print(f"first-drawn-frame: {figures(first)} (each screenshot run minus its own encoding)")
PY

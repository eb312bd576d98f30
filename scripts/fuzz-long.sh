#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz) and runs all of them side by side for a long while:
# FUZZ_SECONDS each (default 600), FUZZ_JOBS processes per target (default 1). Each target grows
# its corpus in build/fuzz/corpus/<target>/ (kept between runs, seeded from fuzz/corpus/), uses
# its dictionary (fuzz/dict/<target>.dict) when there is one, and leaves what it finds (crash-,
# leak-, timeout-, oom-) in build/fuzz/findings/<target>/. Logs go to build/fuzz/logs/. Exits
# non-zero when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-600}"
jobs="${FUZZ_JOBS:-1}"
cmake --preset fuzz
cmake --build --preset fuzz
out=build/fuzz
mkdir -p "$out/logs"
pids=()
names=()
for target in "$out"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  mkdir -p "$out/corpus/$name" "$out/findings/$name"
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  dict=()
  [ -f "fuzz/dict/$name.dict" ] && dict=("-dict=fuzz/dict/$name.dict")
  # Long inputs for the JSON readers, room for nesting far past the depth limit (an array
  # 90,000 deep is 180 KB) and for objects of many keys; libFuzzer's own default follows the
  # largest seed.
  max_len=()
  case "$name" in fuzz_level | fuzz_table_*) max_len=(-max_len=262144) ;; esac
  # Each job writes its own log; -fork keeps going past a finding and records them all.
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "${dict[@]}" "${max_len[@]}" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -artifact_prefix="$out/findings/$name/" "$out/corpus/$name" "${seeds[@]}" \
    >"$out/logs/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
  echo "fuzz: $name for ${seconds}s with $jobs job(s)"
done
status=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || true
  name="${names[$i]}"
  found="$(find "$out/findings/$name" -type f | wc -l)"
  runs="$(grep -Eo '^#[0-9]+' "$out/logs/$name.log" | tail -n 1 | tr -d '#')"
  echo "fuzz: $name: ${runs:-0} runs, $found finding(s)"
  [ "$found" -eq 0 ] || status=1
done
exit "$status"

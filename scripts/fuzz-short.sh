#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz, clang) and runs each for a short while on its seed
# corpus (fuzz/corpus/<target>/) with its dictionary (fuzz/dict/<target>.dict) when there is
# one. FUZZ_SECONDS sets how long (default 20). A target that finds something stops the
# pass: its log is shown and the input is kept in build/fuzz/findings-short/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-20}"
cmake --preset fuzz
cmake --build --preset fuzz
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  findings="build/fuzz/findings-short/$name"
  mkdir -p "$work/$name" "$findings"
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  dict=()
  [ -f "fuzz/dict/$name.dict" ] && dict=("-dict=fuzz/dict/$name.dict")
  # Long inputs for the JSON readers, room for nesting far past the depth limit (an array
  # 90,000 deep is 180 KB) and for objects of many keys; libFuzzer's own default follows the
  # largest seed.
  max_len=()
  case "$name" in fuzz_level | fuzz_table_*) max_len=(-max_len=262144) ;; esac
  echo "fuzz: $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "${dict[@]}" "${max_len[@]}" -artifact_prefix="$findings/" \
    "$work/$name" "${seeds[@]}" >"$work/$name.log" 2>&1; then
    tail -n 60 "$work/$name.log"
    echo "fuzz: $name found a fault; the input is in $findings/" >&2
    exit 1
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$work/$name.log" || true
done

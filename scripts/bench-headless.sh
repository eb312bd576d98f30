#!/usr/bin/env bash
# Times the battle benchmark's scenario as a whole process: `kolvar --headless` plays 60 seconds
# of battle time of bench/scenarios/battle-N.json with the taps of battle-N.taps, on a resources
# folder like the shipped one whose cores cannot fall (the benchmark's own rule). Prints the
# battle's summary, the wall and processor time and the peak resident memory, for each N given
# (default: 50 200 1000; the scenarios hold 2000 and 5000 too, but 5000's tap list is longer
# than one command-line argument may be, 128 KiB on Linux, so it cannot be run so).
#
#   scripts/bench-headless.sh [N ...]        KOLVAR=path/to/kolvar to time another build
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
kolvar="${KOLVAR:-$root/build/release/src/kolvar}"
scenarios="$root/bench/scenarios"
[ -x "$kolvar" ] || { echo "bench-headless: no $kolvar (cmake --build --preset release)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "bench-headless: needs /usr/bin/time (apt-get install time)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The seed is the benchmark's (kScenarioSeed), so the process plays the very battle the
# benchmark recorded: its summary shows the spawned and killed counts kolvar_bench printed.
#
# The scenario's resources: links to the shipped ones, and a unit table whose cores have
# 1000000000 health, as bench/BattleScenario.cpp makes it.
mkdir -p "$work/resources/Datas" "$work/data"
for entry in "$root"/resources/*; do
  [ "$(basename "$entry")" = Datas ] || ln -s "$entry" "$work/resources/"
done
for entry in "$root"/resources/Datas/*; do
  [ "$(basename "$entry")" = Unit.json ] || ln -s "$entry" "$work/resources/Datas/"
done
python3 - "$root/resources/Datas/Unit.json" "$work/resources/Datas/Unit.json" <<'PY'
import json, sys
rows = json.load(open(sys.argv[1], encoding="utf-8"))
for row in rows:
    if row.get("id") in (100, 500):
        row["hp"] = 1000000000
json.dump(rows, open(sys.argv[2], "w", encoding="utf-8"), indent=1)
PY

sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(50 200 1000)
for n in "${sizes[@]}"; do
  level="$scenarios/battle-$n.json"
  taps="$scenarios/battle-$n.taps"
  [ -f "$level" ] && [ -f "$taps" ] || {
    echo "bench-headless: no scenario for $n (build/release/bench/kolvar_bench --write_scenarios=bench/scenarios)" >&2
    exit 1
  }
  if [ "$(tr -d '\n' < "$taps" | wc -c)" -ge 131072 ]; then
    echo "bench-headless: battle-$n's tap list is $(wc -c < "$taps") bytes, more than one command-line argument may hold (128 KiB): skipped" >&2
    continue
  fi
  KOLVAR_RESOURCES="$work/resources" KOLVAR_DATA_DIR="$work/data" \
    /usr/bin/time -f "%e %U %M" -o "$work/time" \
    "$kolvar" --headless --level-file "$level" --level 0 --seed 20240601 --max-seconds 60 \
    --spawn "$(tr -d '\n' < "$taps")" > "$work/out" 2> "$work/err" || {
    cat "$work/err" >&2
    exit 1
  }
  read -r seconds user kilobytes < "$work/time"
  echo "battle-$n: $(cat "$work/out")"
  echo "battle-$n: wall ${seconds} s (${user} s of processor time), peak resident memory $((kilobytes / 1024)) MB (${kilobytes} KB)"
done

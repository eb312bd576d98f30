#!/usr/bin/env bash
# The campaign's screenshots in docs/, in English and in Vietnamese: each picture is the end of a
# short recording of taps (kolvar --replay ... --screenshot), played on a fresh data folder.
#
#     scripts/campaign-shots.sh [build/release/src/kolvar]
set -euo pipefail
cd "$(dirname "$0")/.."
kolvar=${1:-build/release/src/kolvar}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Reference pixels (origin bottom left) of the buttons the recordings tap.
PLAY="960 620"; SETTINGS="960 490"; LANGUAGE="960 830"; CLOSE="960 160"
LEVEL1="210 390"; NEXT="1650 290"

# recording FILE FRAMES [FRAME X Y]...: FRAMES frames of 1/60 s with a tap at each FRAME.
recording() {
  local file=$1 frames=$2; shift 2
  local -A taps=()
  while [ $# -gt 0 ]; do taps[$1]="$2 $3"; shift 3; done
  {
    echo "kolvar-input 1"
    for ((f = 1; f <= frames; f++)); do
      echo "f $f 0.016666668"
      if [ -n "${taps[$f]:-}" ]; then
        echo "d $f 0 0 ${taps[$f]}"
        echo "u $f 0 0 ${taps[$f]}"
      fi
    done
  } > "$file"
}

shot() {  # shot NAME RECORDING [--screen S]
  local name=$1 rec=$2; shift 2
  rm -rf "$work/data"; mkdir -p "$work/data"
  "$kolvar" -q --data-dir "$work/data" --replay "$rec" --screenshot "docs/$name.png" "$@"
}

vi=(20 $SETTINGS 40 $LANGUAGE 60 $CLOSE)
recording "$work/home" 30;                                        shot campaign-home "$work/home"
recording "$work/home-vi" 90 "${vi[@]}";                           shot campaign-home-vi "$work/home-vi"
recording "$work/map" 60 20 $PLAY;                                 shot campaign-map "$work/map"
recording "$work/map-vi" 130 "${vi[@]}" 90 $PLAY;                  shot campaign-map-vi "$work/map-vi"
recording "$work/battle" 120 20 $PLAY 60 $LEVEL1;                  shot campaign-tutorial "$work/battle"
recording "$work/battle-vi" 200 "${vi[@]}" 90 $PLAY 130 $LEVEL1;   shot campaign-tutorial-vi "$work/battle-vi"
recording "$work/editor-vi" 120 "${vi[@]}" 90 960 360;             shot campaign-editor-vi "$work/editor-vi"

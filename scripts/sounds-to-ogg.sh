#!/usr/bin/env bash
# Turns the WAV files in resources/sounds (scripts/make-sounds.py writes WAV) into Ogg Vorbis,
# which the game ships: a tenth of the size, and both the desktop (SDL_mixer) and the page
# (stb_vorbis) play it. Each WAV is replaced by its .ogg; the sample rate, the channels and the
# length stay (a loop keeps its length to the sample, so it repeats without a gap).
#
#     scripts/sounds-to-ogg.sh [DIR]      # resources/sounds by default
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:-resources/sounds}"
command -v oggenc >/dev/null || { echo "sounds-to-ogg: no oggenc (apt-get install vorbis-tools)" >&2; exit 1; }
shopt -s nullglob
for wav in "$folder"/*.wav; do
  ogg="${wav%.wav}.ogg"
  # Quality 6 (about 80 kbit/s for these mono 22050 Hz clips: an effect starts and ends within
  # 1 % of silence, where quality 4 leaves a click); no comments, so the output is
  # the same on every run.
  oggenc --quiet --quality 6 --serial 1 --discard-comments -o "$ogg" "$wav"
  echo "sounds-to-ogg: $wav ($(stat -c %s "$wav") bytes) -> $ogg ($(stat -c %s "$ogg") bytes)"
  rm "$wav"
done

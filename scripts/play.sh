#!/usr/bin/env bash
# Installs what building and playing need (nothing of the tests), builds the play preset (the
# optimised game without tests or benchmarks) and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset play
cmake --build --preset play --target kolvar
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/play/src/kolvar "$@"
else
  echo "play: no display found; playing headless" >&2
  exec ./build/play/src/kolvar --headless "$@"
fi

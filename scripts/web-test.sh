#!/usr/bin/env bash
# Plays the browser build (build/web-cmake/web/, made by scripts/web-build.sh) in headless
# Chromium: see scripts/web-test.py for what it checks. The pixel comparison needs the desktop
# build's kolvar-scenes; when no desktop build has it, it is built first (the release preset).
# Extra arguments go to web-test.py (--shots DIR writes screenshots there).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh --web
if [ -z "${KOLVAR_SCENES:-}" ] &&
  [ -z "$(find build/ci/src build/release/src build/debug/src -name kolvar-scenes -type f 2>/dev/null | head -1)" ]; then
  echo "web-test: no desktop build has kolvar-scenes; building it (the release preset)"
  ./scripts/install-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release --target kolvar-scenes -j"${KOLVAR_JOBS:-3}"
fi
# Debian's python3: its selenium is Debian's package.
exec /usr/bin/python3 scripts/web-test.py "$@"

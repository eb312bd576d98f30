#!/usr/bin/env bash
# Plays the browser build (build/web/, made by scripts/web-build.sh) in headless Chromium at
# 844 x 390 with touch and at 1920 x 1080 with the mouse: see scripts/web-test.py for what it
# checks. Extra arguments go to it (--shots DIR writes screenshots there).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh --web
# Debian's python3: its selenium is Debian's package.
exec /usr/bin/python3 scripts/web-test.py "$@"

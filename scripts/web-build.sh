#!/usr/bin/env bash
# Builds Kolvar for the browser into build/web/: index.html, kolvar.js, kolvar.wasm and
# kolvar.data (the packed resources), a folder any static web server can serve. Installs what
# is missing first (scripts/install-deps.sh --web).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh --web
# Debian's emscripten runs its tools on Debian's node modules.
export NODE_PATH=/usr/share/nodejs
cmake --preset web
cmake --build --preset web -j"${KOLVAR_JOBS:-3}"
echo "web-build: the page is in build/web/ ($(du -sh build/web | cut -f1)); serve it with"
echo "  python3 -m http.server --bind 127.0.0.1 --directory build/web 8000"

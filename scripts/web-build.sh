#!/usr/bin/env bash
# Builds Kolvar for the browser. The site, a folder any static web server can serve, lands in
# build/web-cmake/web/: index.html, its scripts, the service worker (sw.js), the manifest and
# icons, and the program (kolvar.<hash>.js, .wasm, .data: the packed resources), each file with
# its .br and .gz beside it. CMake's own files stay in build/web-cmake/. Installs what is
# missing first (scripts/install-deps.sh --web).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh --web
# Debian's emscripten runs its tools on Debian's node modules.
export NODE_PATH=/usr/share/nodejs
cmake --preset web
cmake --build --preset web -j"${KOLVAR_JOBS:-3}"
site=build/web-cmake/web
echo "web-build: the page is in $site/ ($(du -sh --exclude='*.br' --exclude='*.gz' "$site" | cut -f1) before compression); serve it with"
echo "  python3 scripts/web_server.py $site     # on 127.0.0.1:8000, with the .br and .gz files"

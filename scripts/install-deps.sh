#!/usr/bin/env bash
# Installs the Debian 12 packages Kolvar builds with. Safe to run again: it asks apt only for
# what is missing. Runs apt-get directly as root, through sudo otherwise. Without options: what
# building and playing need (scripts/play.sh). With --test it adds what the tests, the
# benchmarks, the source checks, the plots and the package checks need (scripts/test.sh,
# .ci/run); with --web it installs what the browser build and its test need
# (scripts/web-build.sh, scripts/web-test.sh).
set -euo pipefail

packages=(
  cmake ninja-build g++
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libdeflate-dev
  nlohmann-json3-dev fonts-dejavu-core libstb-dev
)

# The tests and benchmarks, the fuzz targets (clang), the source checks, the virtual X server
# the window tests open their windows on, the balance plot, and the package's build and checks.
test_packages=(
  clang clang-format libgtest-dev libbenchmark-dev xvfb
  python3-matplotlib
  dpkg-dev file appstream desktop-file-utils lintian man-db
)

# The browser build: emscripten (its tools need Debian's node modules, acorn among them), the
# stb headers for texts and pictures, and headless Chromium driven through selenium (numpy and
# PIL compare its pictures with the software renderer's); fonttools cuts the font down and
# brotli packs the site; vorbis-tools' oggenc turns new sounds into Ogg
# (scripts/sounds-to-ogg.sh).
web_packages=(
  cmake ninja-build emscripten node-acorn libstb-dev nlohmann-json3-dev
  chromium chromium-driver python3-selenium python3-numpy python3-pil
  python3-fonttools python3-brotli vorbis-tools
)
if [ "${1:-}" = "--web" ]; then
  packages=("${web_packages[@]}")
elif [ "${1:-}" = "--test" ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt_run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  apt_run=(sudo)
elif command -v sudo >/dev/null 2>&1; then
  apt_run=(sudo)
  echo "install-deps: sudo may ask for your password"
else
  echo "install-deps: need root to install packages. Run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${apt_run[@]}" apt-get update -q || echo "install-deps: apt-get update failed; trying the install anyway" >&2
"${apt_run[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

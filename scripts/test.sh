#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs every test.
# KOLVAR_PRESET names another preset (CI runs "ci": the same build with warnings as errors).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${KOLVAR_PRESET:-release}"
./scripts/install-deps.sh --test
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"

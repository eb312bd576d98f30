#!/usr/bin/env bash
# Source checks that need no test run: the formatting of every C++ file, every header of src/
# compiled alone, the JSON library kept to the files that read or write JSON, and every include
# of src/ running down the floors (scripts/check-includes.sh).
# Usage: scripts/check-source.sh [PRESET]   (default: release; the preset must be configured)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"

dirs=()
for d in src tests bench fuzz examples; do [ -d "$d" ] && dirs+=("$d"); done
echo "check-source: clang-format over ${dirs[*]}"
find "${dirs[@]}" \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror

# The readers' own headers, included only by the files that read JSON, may include it.
readers='src/platform/json/JsonRecord.h|src/data/JsonHelper.h|src/data/DataTable.h'
readers+='|src/platform/skeleton/SkeletonJsonFields.h'
echo "check-source: the JSON library only in the files that read or write JSON"
leaks=$(grep -rlE '#include <nlohmann/|#include "platform/json/JsonRecord.h"|#include "data/JsonHelper.h"' \
          src --include='*.h' | grep -vxE "$readers" || true)
if [ -n "$leaks" ]; then
  echo "check-source: these headers bring nlohmann/json to every file that includes them;" \
       "include platform/json/JsonFields.h in a record's header instead:" >&2
  echo "$leaks" >&2
  exit 1
fi

echo "check-source: every include down the floors"
scripts/check-includes.sh src

echo "check-source: every header alone"
cmake --build --preset "$preset" -j3 --target kolvar_header_check

#!/usr/bin/env bash
# The include-direction check on a small copy of src/: it passes on the files as they are
# (with the upward includes it allows by file), and fails on each wrong include, naming the file,
# the line and the include.
# Usage: tests/scripts/check-includes-test.sh SOURCE_DIR
set -euo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
check() { "$root/scripts/check-includes.sh" "$work/src" 2>"$work/out.txt"; }
fail() { echo "check-includes-test: $*" >&2; cat "$work/out.txt" >&2; exit 1; }

# A few files of several floors, among them two of the allowed upward includes.
for f in util/EzPosition.h data/DataTable.h battle/LogicGame.cpp looks/Theme.h app/HomeScreen.cpp \
         platform/engine/Log.h; do
  mkdir -p "$work/src/$(dirname "$f")"
  cp "$root/src/$f" "$work/src/$f"
done
check || fail "the copied files as they are should pass"

# Each case: a file, an include added to it, and whether the check must refuse it.
cases=(
  "util/EzPosition.h looks/Theme.h refuse"        # a low floor using a higher one
  "battle/LogicGame.cpp campaign/FoodGate.h refuse"  # against the order inside a floor
  "platform/engine/Log.h data/IDs.h refuse"       # the engine layer knowing the game
  "looks/Theme.h platform/sdl/SdlInput.h refuse"  # the game seeing a backend
  "data/DataTable.h services/popups/Popup.h refuse"  # an allowed file, another upward include
  "app/HomeScreen.cpp looks/Theme.h accept"       # a higher floor using a lower one
)
for c in "${cases[@]}"; do
  read -r file header want <<<"$c"
  cp "$work/src/$file" "$work/keep"
  printf '#include "%s"\n' "$header" >>"$work/src/$file"
  line=$(wc -l <"$work/src/$file")
  if check; then
    [ "$want" = accept ] || fail "$file including $header should fail"
  else
    [ "$want" = refuse ] || fail "$file including $header should pass"
    grep -qF "$work/src/$file:$line includes \"$header\"" "$work/out.txt" ||
      fail "the failure should name $file:$line and \"$header\""
    [ "$(wc -l <"$work/out.txt")" -eq 1 ] || fail "only the wrong include should be named"
  fi
  cp "$work/keep" "$work/src/$file"
done
echo "check-includes-test: ${#cases[@]} cases"

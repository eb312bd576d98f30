#!/usr/bin/env bash
# The floors' include direction: a file of src/ includes only its own folder and the folders
# below it, in this order (lowest first):
#   platform; util < data < services < ui; battle < editor < campaign; looks; app; tools; main
# The backends platform/sdl/ and platform/web/ are seen only by themselves and by main/.
# Four includes run upwards because that is where the game's classes are placed; they are
# allowed by file below, and no other.
# Usage: scripts/check-includes.sh [SRC_DIR]   (default: src)
set -euo pipefail
src="${1:-src}"

# "file included-header": the only includes against the order.
allowed='
data/DataTable.h services/storage/ManagerStorage.h
services/popups/Popup.h ui/EasyButton.h
services/popups/PopupCheat.h ui/EasyButton.h
services/popups/PopupMessage.h ui/EasyButton.h
services/tutorial/ManagerTutorial.h ui/EasyButton.h
util/EzPosition.h services/lifecycle/ManagerGame.h
battle/LogicGame.cpp editor/ManagerScene.h
'

# Each wrong include is named with its file and line; the status is 1 when there is one.
find "$src" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 -r awk -F'"' -v src="$src" -v allowed="$allowed" '
    BEGIN {
      n = split("platform util data services ui battle editor campaign looks app tools main", order, " ")
      for (i = 1; i <= n; i++) rank[order[i]] = i
      split(allowed, pairs, "\n")
      for (i in pairs) if (pairs[i] != "") ok[pairs[i]] = 1
      bad = 0
    }
    # The floor of a path inside src/: its first folder, the backends by their own name.
    function floor_of(path,   parts) {
      if (path ~ /^platform\/sdl\//) return "sdl"
      if (path ~ /^platform\/web\//) return "web"
      split(path, parts, "/")
      return (parts[1] in rank) ? parts[1] : ""
    }
    function may_use(from, to) {
      if (from == to) return 1
      if (to == "sdl" || to == "web") return from == "main"
      if (from == "sdl" || from == "web") from = "platform"
      return rank[to] <= rank[from]
    }
    FNR == 1 { file = substr(FILENAME, length(src) + 2); from = floor_of(file) }
    from != "" && /^[ \t]*#[ \t]*include[ \t]*"/ {
      header = $2
      to = floor_of(header)
      if (to == "" || may_use(from, to) || ((file " " header) in ok)) next
      printf "check-includes: %s:%d includes \"%s\": %s/ may not use %s/ (the floors and what each may use: CONVENTIONS.md)\n", \
        FILENAME, FNR, header, from, to > "/dev/stderr"
      bad = 1
    }
    END { exit bad }' || exit 1

#!/bin/sh
# The soak: headless battles back to back in one process, built with the address and undefined
# behaviour sanitizers, for SECONDS of wall-clock time (default 1800). Per-minute figures go to
# standard output and to LOG (default build/asan/soak.log); any sanitizer report stops the run
# with a failing exit code.
#   scripts/soak.sh [SECONDS] [LOG]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-1800}
log=${2:-build/asan/soak.log}
cmake --preset asan >/dev/null
cmake --build --preset asan --target kolvar
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# A copy of the runner, so that rebuilding during the soak does not touch the running one.
cp build/asan/src/kolvar "$data/kolvar"
export KOLVAR_RESOURCES="$PWD/resources"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
{
    status=0
    "$data/kolvar" --headless --soak "$seconds" --data-dir "$data/save" || status=$?
    echo "soak: exit code $status"
} 2>&1 | tee "$log"
# A sanitizer report in the log fails the soak as its exit code does.
if grep -q "Sanitizer\|runtime error:" "$log"; then
    echo "soak: a sanitizer report is in $log" >&2
    exit 1
fi
grep -q "^soak: exit code 0$" "$log"

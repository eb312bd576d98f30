#!/usr/bin/env bash
# The window tests' X display: `xvfb.sh start DIR` starts a virtual X server on a display it
# picks itself (-displayfd: never a number another run may hold) and writes ":N" to DIR/display
# for the tests; `xvfb.sh stop DIR` stops it. Without Xvfb, start says so and the tests keep to
# SDL's dummy driver. Each build folder has its own DIR, so two suites running at once (release
# and asan) have a display each. The server also stops by itself when the test run that started
# it ends, even one that is killed before its clean-up.
set -euo pipefail

usage() {
  echo "usage: $0 start|stop DIR" >&2
  exit 2
}
[ $# -eq 2 ] || usage
action="$1"
dir="$2"

stop() {
  local pid
  if [ -f "$dir/pid" ]; then
    pid="$(cat "$dir/pid")"
    # Only our server: the number of a server gone long ago may name another process now.
    if [ "$(ps -p "$pid" -o comm= 2>/dev/null)" = "Xvfb" ]; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      kill -0 "$pid" 2>/dev/null && kill -9 "$pid" 2>/dev/null || true
    fi
  fi
  rm -f "$dir/pid" "$dir/display" "$dir/display-number"
}

start() {
  mkdir -p "$dir"
  stop  # a server left over from a run that was killed
  if [ -n "${KOLVAR_TEST_VIDEO_DRIVER:-}" ]; then
    echo "xvfb: the window tests use SDL's $KOLVAR_TEST_VIDEO_DRIVER driver in this suite"
    return 0
  fi
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "xvfb: no Xvfb here; the window tests run on SDL's dummy video driver"
    return 0
  fi
  local number="$dir/display-number"
  : >"$number"
  # Its output goes to a log, not to the test run's pipes, which would stay open while it runs.
  Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset \
    3>"$number" </dev/null >"$dir/xvfb.log" 2>&1 &
  local pid=$!
  echo "$pid" >"$dir/pid"
  for _ in $(seq 100); do
    if grep -q '^[0-9][0-9]*$' "$number" 2>/dev/null; then
      echo ":$(cat "$number")" >"$dir/display"
      echo "xvfb: display $(cat "$dir/display") (process $pid)"
      watch_run "$pid"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "xvfb: Xvfb did not start; its log:" >&2
  cat "$dir/xvfb.log" >&2 || true
  stop
  return 1
}

# Stops the server once the test run (this script's parent) is gone.
watch_run() {
  local server="$1" run="$PPID"
  (
    while kill -0 "$run" 2>/dev/null && kill -0 "$server" 2>/dev/null; do sleep 1; done
    kill "$server" 2>/dev/null || true
    # A display left named would send a later run's windows to a server that is gone.
    [ "$(cat "$dir/pid" 2>/dev/null)" = "$server" ] && rm -f "$dir/pid" "$dir/display"
  ) </dev/null >/dev/null 2>&1 &
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) usage ;;
esac

#!/usr/bin/env bash
# Runs a program under a Wayland compositor of its own: weston on an X
# server of its own (Xvfb), as a desktop would run it. Weston's headless
# backend has no keyboard, and a window without keyboard focus takes
# other paths through Qt's Wayland client when it goes.
#
#   under-weston.sh PROGRAM [ARGUMENTS...]
#
# The program gets QT_QPA_PLATFORM=wayland and WAYLAND_DISPLAY (a full
# path, so that it may move XDG_RUNTIME_DIR), and KIV_TEST_X_DISPLAY, the
# X display that shows the compositor's output.
set -euo pipefail

for tool in Xvfb weston; do
  command -v "$tool" >/dev/null || { echo "under-weston.sh: $tool is not installed" >&2; exit 1; }
done

runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# Waits (at most ten seconds) until the test `$1` holds.
await() {
  for _ in $(seq 100); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  echo "under-weston.sh: gave up waiting for $2" >&2
  for log in "$runtime"/*.log; do cat "$log" >&2; done
  return 1
}

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$runtime/display" >"$runtime/xvfb.log" 2>&1 &
pids+=($!)
await '[ -s "$runtime/display" ]' "the X server"
display=":$(head -n1 "$runtime/display")"

DISPLAY=$display XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --socket=wayland-kiv \
  --width=1280 --height=800 --idle-time=0 >"$runtime/weston.log" 2>&1 &
pids+=($!)
await '[ -S "$runtime/wayland-kiv" ]' "the compositor"

QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$runtime/wayland-kiv KIV_TEST_X_DISPLAY=$display "$@"

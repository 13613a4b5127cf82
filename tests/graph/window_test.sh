#!/usr/bin/env bash
# The screen check program in one setting:
#   window     under a private Xvfb: the window opens, shows the raster, and a key sent with
#              xdotool reaches the key wait. SHOT=file.png also keeps a screenshot of the display.
#   offscreen  QT_QPA_PLATFORM=offscreen: no window, no pacing, the key from standard input.
#   nodisplay  no display at all: the one-line graphics error and exit code 1.
set -euo pipefail
source "$(dirname "$0")/../support/xvfb.sh"
program=$1
mode=$2
out=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$out"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; cat "$out"/* 2>/dev/null; exit 1; }

case $mode in
  offscreen)
    result=0
    echo k | QT_QPA_PLATFORM=offscreen timeout 20 "$program" >"$out/log" || result=$?
    [ "$result" = 0 ] || fail "exit code $result"
    [ "$(cat "$out/log")" = $'ready\nkey 107' ] || fail "output"
    ;;
  nodisplay)
    result=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" >"$out/log" \
      </dev/null || result=$?
    [ "$result" = 1 ] || fail "exit code $result"
    [ "$(cat "$out/log")" = "Graphics error: No display (DISPLAY and WAYLAND_DISPLAY are unset)" ] ||
      fail "output"
    ;;
  window)
    start_xvfb "$out/xvfb.log" || fail "Xvfb did not start"
    pids+=("$XVFB_PID")
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    timeout 30 "$program" >"$out/log" 2>"$out/err" </dev/null &
    app=$!
    pids+=("$app")
    for _ in $(seq 200); do grep -q ready "$out/log" && break; sleep 0.05; done
    grep -q ready "$out/log" || fail "the window did not come up"
    wid=$(timeout 5 xdotool search --name "Screen check" | head -1)
    [ -n "$wid" ] || fail "no window named Screen check"
    if [ -n "${SHOT:-}" ] && command -v import >/dev/null; then import -window root "$SHOT"; fi
    xdotool windowfocus --sync "$wid"
    xdotool key --delay 20 x
    result=0
    wait "$app" || result=$?
    [ "$result" = 0 ] || fail "exit code $result"
    [ "$(cat "$out/log")" = $'ready\nkey 120' ] || fail "output"
    ;;
  *) fail "unknown mode $mode" ;;
esac
echo "ok: $mode"

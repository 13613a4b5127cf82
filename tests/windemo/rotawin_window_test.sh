#!/usr/bin/env bash
# Rotawin as a user starts it, in one setting:
#   window     under a private Xvfb, in a folder with the example objects: the window with its
#              menu and first pattern, the menu opened with Alt+M, "&Re-draw" by keyboard, the
#              about box and its "O&k", then "E&xit" by keyboard ends the program with code 0.
#              Each step is checked on a screenshot; SHOT_DIR=folder keeps the screenshots.
#   badinput   under Xvfb with no "pyr.3D2": the message box, then Return ends with code 0.
#   nodisplay  no display at all: one line and exit code 1.
set -euo pipefail
source "$(dirname "$0")/../support/xvfb.sh"
program=$1
check=$2
examples=$3
mode=$4
out=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # The server is gone before the next test looks for a free display number.
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ -n "${SHOT_DIR:-}" ]; then mkdir -p "$SHOT_DIR" && cp "$out"/*.png "$SHOT_DIR"/ 2>/dev/null || true; fi
  rm -rf "$out"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; cat "$out"/*.log 2>/dev/null; exit 1; }

# Checks a screenshot until it shows what is asked (the program draws at its own pace).
expect() {
  local name=$1
  shift
  for try in $(seq 50); do
    if "$check" "$@" "$out/$name.png" >"$out/check.log" 2>&1; then
      echo "ok: $name, try $try ($(grep -v XDG_RUNTIME "$out/check.log" | tail -1))"
      return 0
    fi
    grep -v XDG_RUNTIME "$out/check.log" | tail -1 >>"$out/tries.log"
    sleep 0.1
  done
  fail "$name: $(cat "$out/check.log")"
}

# Waits until a popup of the program is up (a second visible window of its own), so a key goes to it.
wait_popup() {
  for _ in $(seq 100); do
    # $app is timeout's process; the program is its child.
    [ "$(xdotool search --onlyvisible --pid "$(pgrep -P "$app" | head -1)" 2>/dev/null | wc -l)" -ge 2 ] &&
      return 0
    sleep 0.05
  done
  fail "no popup came up"
}

start_rotawin() {
  start_xvfb "$out/xvfb.log" || fail "Xvfb did not start"
  pids+=("$XVFB_PID")
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  (cd "$out/run" && exec timeout 60 "$program" >"$out/rotawin.log" 2>&1) &
  app=$!
  pids+=("$app")
}

mkdir -p "$out/run"
case $mode in
  window)
    cp "$examples/box.3D2" "$examples/pyr.3D2" "$out/run/"
    start_rotawin
    expect window window
    wid=$(timeout 5 xdotool search --name "^Ostra/W - Rotawin$" 2>/dev/null | head -1 || true)
    [ -n "$wid" ] || fail "no window named Ostra/W - Rotawin"
    xdotool windowfocus --sync "$wid"
    xdotool key alt+m
    expect menu menu
    wait_popup
    xdotool key r
    expect redraw redraw "$out/window.png"
    xdotool key alt+m
    expect menu2 menu
    wait_popup
    xdotool key a
    expect about about
    xdotool key Return
    expect closed closed
    xdotool windowfocus --sync "$wid"
    xdotool key alt+m
    expect menu3 menu
    wait_popup
    xdotool key x
    result=0
    wait "$app" || result=$?
    [ "$result" = 0 ] || fail "exit code $result after E&xit"
    ;;
  badinput)
    cp "$examples/box.3D2" "$out/run/"
    start_rotawin
    for _ in $(seq 100); do xdotool search --name "^Alert$" >/dev/null 2>&1 && break; sleep 0.1; done
    wid=$(xdotool search --name "^Alert$" 2>/dev/null | head -1 || true)
    [ -n "$wid" ] || fail "no message box named Alert"
    expect alert alert
    xdotool search --onlyvisible --name "^Ostra/W - Rotawin$" >/dev/null 2>&1 && fail "the main window is shown"
    xdotool windowfocus --sync "$wid"
    xdotool key Return
    result=0
    wait "$app" || result=$?
    [ "$result" = 0 ] || fail "exit code $result"
    ;;
  nodisplay)
    result=0
    (cd "$out/run" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" \
      >"$out/rotawin.log" 2>&1 </dev/null) || result=$?
    [ "$result" = 1 ] || fail "exit code $result"
    [ "$(cat "$out/rotawin.log")" = "rotawin: No display (DISPLAY and WAYLAND_DISPLAY are unset)" ] ||
      fail "output"
    ;;
  *) fail "unknown mode $mode" ;;
esac
echo "ok: $mode"

#!/usr/bin/env bash
# The zelmo program itself: exit codes and console texts of whole runs, offscreen.
#   zelmo_cli_test.sh <zelmo> <examples folder> <x_destroy_window>
set -u
here=$(cd "$(dirname "$0")" && pwd)
zelmo=$1
examples=$2
destroy_window=$3
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

# matches <file> <pattern>: an empty pattern wants an empty file.
matches() {
  if [ -z "$2" ]; then [ ! -s "$1" ]; else grep -qE "$2" "$1"; fi
}

# expect <name> <code> <stdout pattern> <stderr pattern> -- args...  (stdin is empty)
expect() {
  local name=$1 code=$2 out=$3 err=$4
  shift 5
  timeout 20 "$zelmo" "$@" </dev/null >out.txt 2>err.txt
  local got=$?
  if [ "$got" != "$code" ] || ! matches out.txt "$out" || ! matches err.txt "$err"; then
    echo "FAIL $name: exit $got (wanted $code)"; cat out.txt err.txt
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

printf 'E1 l box\nr X 30\nP\nr W 45\n' >bad.m3d
cp "$examples"/box.3d2 .
: >empty.m3d
expect "no argument" 1 '^usage: Zelmo \[e-options\] input-file \[e-options\]$' '' --
expect "help" 1 'Notice - in option files' '' -- /h
expect "bad option" 1 '^usage: Zelmo' 'parameter error' -- -x
expect "missing script" 8 '' '^Zelmo error - Input file missing.m3d open error : 2$' -- missing
expect "empty script" 0 '' '' -- empty
expect "script error" 100 '' '^ Message Received - Bad Axis found - W$' -- bad
expect "script error line" 100 '' '^Zelmo error detected in line 4$' -- bad
# Screens that cannot start end with "Graphics error: ..." and exit code 1, never an abort.
QT_QPA_PLATFORM=bogus expect "bogus platform" 1 '' \
  '^Graphics error: Unsupported platform bogus \(use xcb, wayland or offscreen\)$' -- empty
QT_QPA_PLATFORM=linuxfb expect "linuxfb platform" 1 '' '^Graphics error: Unsupported platform linuxfb' -- empty
QT_QPA_PLATFORM=wayland-bogus expect "no wayland plugin" 1 '' '^Graphics error: No wayland-bogus platform plugin installed$' -- empty
# From the examples' parent folder: the box is found beside the script.
(cd "$examples/.." && timeout 60 "$zelmo" "$(basename "$examples")/turning_box" </dev/null >/dev/null 2>&1)
code=$?
if [ "$code" = 0 ]; then echo "ok   example plays"; else echo "FAIL example: exit $code"; failures=$((failures + 1)); fi
# As a file manager starts it: the script by its absolute path, from another folder, with blanks
# and letters outside ASCII in the names; its object is found beside it.
for script in "$work/my shows/turning box.m3d" "$work/Szenen für Ü/Würfel dreht.m3d"; do
  mkdir -p "$(dirname "$script")"
  cp "$examples/turning_box.m3d" "$script"
  cp "$examples/box.3d2" "$(dirname "$script")/"
  (cd / && timeout 60 "$zelmo" "$script" </dev/null >"$work/desktop.out" 2>&1)
  code=$?
  if [ "$code" = 0 ]; then echo "ok   absolute path: $script"; else
    echo "FAIL absolute path $script: exit $code"; cat "$work/desktop.out"; failures=$((failures + 1)); fi
done
no_display_out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$zelmo" empty </dev/null 2>&1)
code=$?
if [ "$code" = 1 ] && [[ "$no_display_out" == "Graphics error: "* ]]; then
  echo "ok   no display"
else
  echo "FAIL no display: exit $code: $no_display_out"; failures=$((failures + 1))
fi

# In a real window: the script plays, and a key sent to the window ends the program. A window
# destroyed by another client, or whose client is killed off the display, ends it as a closed
# window does (exit 2 while playing).
cases=14
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  cases=17
  source "$here/../support/xvfb.sh"
  printf 'E1 l box W P\n' >win.m3d
  printf 'E1 l box\n> 30000 W P B P r Z 3 <\n' >loop.m3d
  # window_ends <name> <how>: plays loop.m3d, does <how> to its window, wants exit 2.
  window_ends() {
    (unset WAYLAND_DISPLAY QT_QPA_PLATFORM; timeout 30 "$zelmo" loop </dev/null >loop.out 2>&1) &
    local app=$! wid
    wid=$(wait_window "Zelmo - loop.m3d")
    [ -n "$wid" ] && $2 "$wid"
    wait "$app"
    local code=$?
    if [ -n "$wid" ] && [ "$code" = 2 ]; then echo "ok   $1"; else
      echo "FAIL $1: window '$wid', exit $code"; cat loop.out; failures=$((failures + 1)); fi
  }
  if start_xvfb xvfb.log; then
    window_ends "window destroyed from outside" "$destroy_window"
    window_ends "client killed off the display" "xdotool windowkill"
    (unset WAYLAND_DISPLAY QT_QPA_PLATFORM; timeout 30 "$zelmo" win </dev/null >win.out 2>&1) &
    app=$!
    wid=$(wait_window "Zelmo - win.m3d")
    [ -n "$wid" ] && xdotool windowfocus --sync "$wid" && xdotool key --delay 20 q 2>/dev/null
    wait "$app"
    code=$?
    if [ -n "$wid" ] && [ "$code" = 0 ]; then echo "ok   window and key"; else
      echo "FAIL window: window '$wid', exit $code"; cat win.out; failures=$((failures + 1)); fi
  else
    echo "FAIL window: Xvfb did not start"; failures=$((failures + 1))
  fi
  kill "${XVFB_PID:-}" 2>/dev/null
fi

echo "$((cases - failures)) passed, $failures failed"
[ "$failures" = 0 ]

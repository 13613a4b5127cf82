#!/usr/bin/env bash
# Whole pictures in a real window under a private Xvfb: a script clears and redraws three
# separated boxes every step. Forty grabs of the window at x1 and forty at x1/4, and the picture
# frozen by each of three pauses, must all equal the picture the program ends with.
#   whole_pictures_test.sh <zelmo> <examples folder>   (SHOTS=folder keeps a few grabs as PNG)
set -u
here=$(cd "$(dirname "$0")" && pwd)
zelmo=$(realpath "$1")
examples=$(realpath "$2")
[ -z "${SHOTS:-}" ] || SHOTS=$(realpath -m "$SHOTS")
source "$here/../support/xvfb.sh"
work=$(mktemp -d)
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  kill "${XVFB_PID:-}" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; cat "$work"/err.txt 2>/dev/null; exit 1; }
cd "$work"

cp "$examples"/box.3d2 .
cat >three.m3d <<'SCRIPT'
\ Three boxes, cleared and drawn again every step.
E1 l box r X 30 r Y 20 G -300, 0, 0
E2 l box r X 30 r Y 20
E3 l box r X 30 r Y 20 G 300, 0, 0
> 999 C E1 P E2 P E3 P <
SCRIPT

start_xvfb xvfb.log || fail "Xvfb did not start"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_RUNTIME_DIR
export TMPDIR=$work  # where the program makes its private runtime folder
timeout 60 "$zelmo" three </dev/null >out.txt 2>err.txt &
app=$!
wid=$(wait_window "^Zelmo - three.m3d")
[ -n "$wid" ] || fail "no window"
xdotool windowfocus --sync "$wid"
title() { xdotool getwindowname "$wid"; }
wait_title() {
  for _ in $(seq 200); do [ "$(title)" = "$1" ] && return 0; sleep 0.05; done
  fail "title '$(title)', wanted '$1'"
}
key() { xdotool key --window "$wid" --delay 30 "$@"; }
# grab <name>: the hash of the window's pixels, which are kept as <name>.rgb.
grab() { xwd -id "$wid" -silent | convert xwd:- rgb:- | tee "$1.rgb" | md5sum | cut -d' ' -f1; }

# lit_thirds <name>: how many thirds of a grabbed picture have lit pixels.
lit_thirds() {
  convert -size 640x480 -depth 8 "rgb:$1.rgb" -scale '3x1!' -depth 8 txt:- | grep -vc '#000000\|^#'
}
# Waits until the window shows its first whole picture (all three boxes).
for _ in $(seq 200); do
  grab first >/dev/null
  [ "$(lit_thirds first)" = 3 ] && break
  sleep 0.05
done
[ "$(lit_thirds first)" = 3 ] || fail "the first whole picture never showed"
hashes=()
for i in $(seq 40); do hashes+=("x1-$i $(grab x1-$i)"); done
key minus minus
wait_title "Zelmo - three.m3d [speed x1/4]"
for i in $(seq 40); do hashes+=("quarter-$i $(grab quarter-$i)"); done
for i in 1 2 3; do
  key space
  wait_title "Zelmo - three.m3d [speed x1/4, paused]"
  # The paused picture once the window has painted it: two grabs in a row agree.
  last=$(grab pause-$i)
  for _ in $(seq 100); do
    now=$(grab pause-$i)
    [ "$now" = "$last" ] && break
    last=$now
  done
  hashes+=("pause-$i $now")
  key space
  wait_title "Zelmo - three.m3d [speed x1/4]"
done
[ "$(title)" = "Zelmo - three.m3d [speed x1/4]" ] || fail "the script ended before the grabs"
key plus plus plus plus plus plus plus
wait_title "Zelmo - three.m3d [press a key]"
want=$(grab end)

# The end picture holds three boxes: each third of the window has lit pixels.
thirds=$(convert -size 640x480 -depth 8 rgb:end.rgb -scale '3x1!' -depth 8 txt:- | grep -c '#000000')
[ "$thirds" = 0 ] || fail "the end picture lacks a box"
keep=(x1-1 quarter-1 pause-1 end)
bad=0
for h in "${hashes[@]}"; do
  [ "${h##* }" = "$want" ] || { echo "differs: ${h% *}"; keep+=("${h% *}"); bad=$((bad + 1)); }
done
if [ -n "${SHOTS:-}" ]; then
  mkdir -p "$SHOTS"
  for f in "${keep[@]}"; do convert -size 640x480 -depth 8 "rgb:$f.rgb" "$SHOTS/$f.png"; done
fi
key q 2>/dev/null  # the window is gone before the key's release
code=0
wait "$app" || code=$?
app=""
[ "$code" = 0 ] || fail "exit code $code"
[ ! -s err.txt ] || fail "the program wrote on standard error"
[ "$bad" = 0 ] || fail "$bad of ${#hashes[@]} grabs showed another picture than the whole one"
echo "ok: ${#hashes[@]} grabs, each the whole picture"

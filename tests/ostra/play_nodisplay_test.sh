#!/usr/bin/env bash
# tools/play.sh without a display: renders the example into a GIF with ostra, names the file and
# how to see it, and ends with 0; a missing example ends with the script-not-found code.
#   play_nodisplay_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
root=$1
build=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
play() {
  (cd "$out" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM OSTRA_BUILD_DIR="$build" \
    OSTRA_PLAY_OUT="$out/gifs" timeout 120 bash "$root/tools/play.sh" "$@" </dev/null 2>&1)
}

for case in "turning_box|" "robot|robot" "wave|wave.m3d"; do
  name=${case%%|*}
  arg=${case#*|}
  log=$(play ${arg:+"$arg"}) || fail "$name: exit code $? ($log)"
  grep -qx "Written: $out/gifs/$name.gif" <<<"$log" || fail "$name: no path named: $log"
  grep -q "bash tools/web.sh" <<<"$log" || fail "$name: no way to see it: $log"
  [ "$(head -c 6 "$out/gifs/$name.gif")" = GIF89a ] || fail "$name: not a GIF"
done

result=0
log=$(play no_such_example) || result=$?
[ "$result" = 8 ] || fail "a missing example: exit code $result ($log)"
grep -q "examples/no_such_example.m3d" <<<"$log" || fail "a missing example is not named: $log"
[ ! -e "$out/gifs/no_such_example.gif" ] || fail "a missing example left a GIF"
echo "ok"

#!/usr/bin/env bash
# ostra's GIFs of turning boxes (one, and nine in a grid, turning 1 degree a frame for 360 frames,
# as bench/ostra/ostra_vs_gnuplot.sh renders them) and of the gallery's examples (as
# tools/gallery.sh renders them) are no larger than what gifsicle's strongest optimisation makes
# of them; three of the examples may be up to 0.5% larger, where gifsicle orders the colour table
# knowing the whole animation.
#   gif_floor_test.sh OSTRA EXAMPLES_DIR
set -u
ostra=$1
examples=$2
command -v gifsicle >/dev/null || { echo "gifsicle is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp "$examples/box.3d2" .
{
  echo "E1 l box"
  echo "> 360 W P B P r Z 1 <"
  echo "W P"
} >one.m3d
grid=("-300,0,200" "0,0,200" "300,0,200" "-300,0,0" "0,0,0" "300,0,0" "-300,0,-200" "0,0,-200"
  "300,0,-200")
{
  for i in $(seq 1 9); do echo "E$i l box G ${grid[$((i - 1))]}"; done
  echo "> 360 W E1 P E2 P E3 P E4 P E5 P E6 P E7 P E8 P E9 P"
  echo "B E1 P r Z 1 E2 P r Z 1 E3 P r Z 1 E4 P r Z 1 E5 P r Z 1"
  echo "E6 P r Z 1 E7 P r Z 1 E8 P r Z 1 E9 P r Z 1 <"
  echo "W E1 P E2 P E3 P E4 P E5 P E6 P E7 P E8 P E9 P"
} >nine.m3d
failed=0
# compare GIF [PERMILLE]: GIF (without .gif) against gifsicle's, at most PERMILLE per thousand
# larger (default 0).
compare() {
  gifsicle -O3 --colors 16 "$1.gif" -o "$1-gifsicle.gif" 2>/dev/null || { failed=1; return; }
  local ours theirs allowed=${2:-0}
  ours=$(stat -c %s "$1.gif")
  theirs=$(stat -c %s "$1-gifsicle.gif")
  if [ "$((ours * 1000))" -le "$((theirs * (1000 + allowed)))" ]; then
    echo "ok   $1: $ours bytes, gifsicle -O3 --colors 16 makes $theirs"
  else
    echo "FAIL $1: $ours bytes, gifsicle -O3 --colors 16 makes $theirs ($allowed per thousand more allowed)"
    failed=1
  fi
}
for name in one nine; do
  # One frame per turn: 50 frames a second, the script's virtual time spread over 360 of them.
  seconds=$("$ostra" render $name.m3d -o $name.png --max-seconds 600 2>&1 |
    sed -n 's/.*, \([0-9.]*\) virtual seconds.*/\1/p')
  speed=$(awk -v s="$seconds" 'BEGIN { print s / 360 * 50 }')
  "$ostra" render $name.m3d -o $name.gif --fps 50 --speed "$speed" --quiet --max-seconds 600 ||
    { failed=1; continue; }
  compare $name
done
mkdir gallery
cp "$examples"/*.m3d "$examples"/*.3d2 "$examples"/*.3ds gallery/
(cd gallery && "$ostra" render --quiet --fps 10 ./*.m3d -o ./) || failed=1
for script in gallery/*.m3d; do
  case $script in
    */colours.m3d | */loops_conditions.m3d | */turning_box.m3d)
      compare "${script%.m3d}" 5 ;;
    *) compare "${script%.m3d}" ;;
  esac
done
exit $failed

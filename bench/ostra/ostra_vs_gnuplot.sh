#!/usr/bin/env bash
# ostra render against gnuplot's "gif animate" terminal, side by side, at 640 x 480:
#   W1  one box turning 1 degree a frame for 360 frames
#   W2  nine boxes in a 3 x 3 grid, each doing the same
# Prints processor time per frame and file size for both, and the ratios. gnuplot is installed for
# this run if it is missing; it is no dependency of the project.
#   [KEEP=folder] bash bench/ostra/ostra_vs_gnuplot.sh [OSTRA]   (default: the last build's ostra)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
ostra=${1:-$root/$(cat "$root/.last-build" 2>/dev/null || echo build)/ostra/ostra}
[ -x "$ostra" ] || { echo "no ostra at $ostra (run bash tools/setup.sh)" >&2; exit 1; }
ostra=$(realpath "$ostra")
if ! command -v gnuplot >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing gnuplot-nox for the benchmark"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends gnuplot-nox \
    >/dev/null
fi

# KEEP=folder keeps the scripts and GIFs there.
if [ -n "${KEEP:-}" ]; then
  work=$KEEP
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
cd "$work"
cp "$root/examples/box.3d2" .

# The workloads as scripts. Each frame: draw every box, erase every box, turn every box 1 degree.
grid=("-300,0,200" "0,0,200" "300,0,200" "-300,0,0" "0,0,0" "300,0,0" "-300,0,-200" "0,0,-200"
      "300,0,-200")
{
  echo "E1 l box"
  echo "> 360 W P B P r Z 1 <"
  echo "W P"
} > w1.m3d
{
  for i in $(seq 1 9); do echo "E$i l box G ${grid[$((i - 1))]}"; done
  echo "> 360 W E1 P E2 P E3 P E4 P E5 P E6 P E7 P E8 P E9 P"
  echo "B E1 P r Z 1 E2 P r Z 1 E3 P r Z 1 E4 P r Z 1 E5 P r Z 1"
  echo "E6 P r Z 1 E7 P r Z 1 E8 P r Z 1 E9 P r Z 1 <"
  echo "W E1 P E2 P E3 P E4 P E5 P E6 P E7 P E8 P E9 P"
} > w2.m3d

# The same boxes for gnuplot: per frame a block of edges, already turned and projected alike.
gen() {  # gen BOXES > file: 360 blocks of edges, boxes at the grid places
  awk -v boxes="$1" 'BEGIN {
    pi = atan2(0, -1)
    split("-300 0 300 -300 0 300 -300 0 300", gx, " "); split("200 200 200 0 0 0 -200 -200 -200", gz, " ")
    split("-80 80 80 -80 -80 80 80 -80", cx, " "); split("-60 -60 60 60 -60 -60 60 60", cy, " ")
    split("-50 -50 -50 -50 50 50 50 50", cz, " ")
    split("1 2 2 3 3 4 4 1 5 6 6 7 7 8 8 5 1 5 2 6 3 7 4 8", e, " ")
    c1 = cos(30 * pi / 180); c2 = cos(60 * pi / 180); s1 = sin(30 * pi / 180) / 2; s2 = sin(60 * pi / 180) / 2
    for (f = 0; f < 360; f++) {
      a = f * pi / 180
      for (b = 1; b <= boxes; b++) {
        ox = boxes == 1 ? 0 : gx[b]; oz = boxes == 1 ? 0 : gz[b]
        for (k = 1; k <= 24; k += 2) {
          for (j = 0; j < 2; j++) {
            p = e[k + j]; x = cx[p] * cos(a) - cy[p] * sin(a); y = cx[p] * sin(a) + cy[p] * cos(a)
            printf "%.2f %.2f\n", c1 * x - c2 * y + ox, -(cz[p] + oz) + s1 * x + s2 * y
          }
          print ""
        }
      }
      print ""; print ""
    }
  }'
}
gen 1 > w1.dat
gen 9 > w2.dat
for w in w1 w2; do
  cat > $w.gp <<GP
set terminal gif animate optimize delay 3 size 640,480 background rgb "black"
set output "$w-gnuplot.gif"
unset border; unset tics; unset key
set lmargin at screen 0; set rmargin at screen 1; set tmargin at screen 1; set bmargin at screen 0
set xrange [-500:500]; set yrange [-375:375]
do for [i=0:359] { plot "$w.dat" index i with lines lc rgb "white" notitle }
GP
done

best() {  # best RUNS command...: the least processor time (user + system, seconds) of RUNS runs;
          # processor time, not wall time, so other work on the machine does not count
  local runs=$1 best=""
  shift
  for _ in $(seq 1 "$runs"); do
    local t
    t=$( { TIMEFORMAT='%U %S'; time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ print $1 + $2 }')
    best=$(echo "$t ${best:-1e9}" | awk '{ print ($1 < $2 ? $1 : $2) }')
  done
  echo "$best"
}

# ostra samples the virtual clock: the speed is set so that one frame is one turn of the boxes,
# as in gnuplot (50 frames a second of playing time, the turns' virtual time spread over 360).
printf '%-4s %-8s %8s %12s %12s %10s\n' "" "" "frames" "ms/frame" "ms total" "bytes"
for w in w1 w2; do
  seconds=$("$ostra" render $w.m3d -o $w.png --max-seconds 600 2>&1 |
    sed -n 's/.*, \([0-9.]*\) virtual seconds.*/\1/p')
  speed=$(awk -v s="$seconds" 'BEGIN { print s / 360 * 50 }')
  summary=$("$ostra" render $w.m3d -o $w-ostra.gif --fps 50 --speed "$speed" --max-seconds 600 2>&1)
  of=$(echo "$summary" | sed -n 's/.*(\([0-9]*\) distinct).*/\1/p')
  ot=$(best 5 "$ostra" render $w.m3d -o $w-ostra.gif --fps 50 --speed "$speed" --max-seconds 600 --quiet)
  gt=$(best 3 gnuplot $w.gp)
  os=$(stat -c %s $w-ostra.gif)
  gs=$(stat -c %s $w-gnuplot.gif)
  # And as ostra renders it by default: at the window's speed, 30 frames a second.
  df=$("$ostra" render $w.m3d -o $w-default.gif --max-seconds 600 2>&1 |
    sed -n 's/.*(\([0-9]*\) distinct).*/\1/p')
  ds=$(stat -c %s $w-default.gif)
  awk -v w=$w -v of="$of" -v ot="$ot" -v gt="$gt" -v os="$os" -v gs="$gs" -v df="$df" -v ds="$ds" 'BEGIN {
    printf "%-4s %-8s %8d %12.3f %12.1f %10d\n", w, "ostra", of, ot * 1000 / of, ot * 1000, os
    printf "%-4s %-8s %8d %12.3f %12.1f %10d\n", w, "gnuplot", 360, gt * 1000 / 360, gt * 1000, gs
    printf "%-4s ostra is %.1f times faster per frame; its GIF is %.2f of gnuplot'"'"'s size (%.2f per frame)\n",
      w, (gt / 360) / (ot / of), os / gs, (os / of) / (gs / 360)
    printf "%-4s at its defaults (the window'"'"'s speed, 30 a second) ostra writes %d frames, %d bytes: %.2f of gnuplot'"'"'s size\n",
      w, df, ds, ds / gs
  }'
done

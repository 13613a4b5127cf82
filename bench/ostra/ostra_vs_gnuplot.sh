#!/usr/bin/env bash
# ostra render against gnuplot's "gif animate" terminal and matplotlib's Pillow writer, side by
# side in one run, at 640 x 480:
#   W1  one box turning 1 degree a frame for 360 frames
#   W2  nine boxes in a 3 x 3 grid, each doing the same
# gnuplot reads each frame's edges from that frame's own file (once per frame); matplotlib draws
# them with plot3D. Prints wall and processor time, file sizes and the ratios; then ostra alone:
# --jobs 1 against --jobs 2, four scripts in one call against four calls, gifsicle -O3 --colors 16
# on ostra's GIFs, and MP4 and WebM against the GIF. The peers are installed for this run if they
# are missing; they are no dependency of the project.
#   [KEEP=folder] bash bench/ostra/ostra_vs_gnuplot.sh [OSTRA]   (default: the last build's ostra)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
ostra=${1:-$root/$(cat "$root/.last-build" 2>/dev/null || echo build)/ostra/ostra}
[ -x "$ostra" ] || { echo "no ostra at $ostra (run bash tools/setup.sh)" >&2; exit 1; }
ostra=$(realpath "$ostra")
# Debian's python3, where python3-matplotlib goes (another python3 may come first on PATH).
py=/usr/bin/python3
[ -x "$py" ] || py=python3
missing=()
command -v gnuplot >/dev/null || missing+=(gnuplot-nox)
command -v gifsicle >/dev/null || missing+=(gifsicle)
"$py" -c "import matplotlib" 2>/dev/null || missing+=(python3-matplotlib)
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing for the benchmark: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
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
  # One file per frame (blocks are separated by two empty lines), read once when it is plotted.
  awk -v w=$w 'BEGIN { f = 0; out = sprintf("%s-%03d.dat", w, f) }
    /^$/ { blank++; if (blank == 2) { close(out); f++; out = sprintf("%s-%03d.dat", w, f); blank = 0; next } }
    !/^$/ { blank = 0 } { print > out }' $w.dat
  cat > $w.gp <<GP
set terminal gif animate optimize delay 3 size 640,480 background rgb "black"
set output "$w-gnuplot.gif"
unset border; unset tics; unset key
set lmargin at screen 0; set rmargin at screen 1; set tmargin at screen 1; set bmargin at screen 0
set xrange [-500:500]; set yrange [-375:375]
do for [i=0:359] { plot sprintf("$w-%03d.dat", i) with lines lc rgb "white" notitle }
GP
  # matplotlib: the same edges as 3D lines seen from above, so the picture is the same projection.
  cat > $w.py <<PY
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
from matplotlib.animation import FuncAnimation, PillowWriter
fig = plt.figure(figsize=(6.4, 4.8), dpi=100, facecolor="black")
ax = fig.add_axes([0, 0, 1, 1], projection="3d", facecolor="black")
def frame(i):
    ax.cla(); ax.set_axis_off(); ax.set_xlim(-500, 500); ax.set_ylim(-375, 375); ax.set_zlim(-1, 1)
    ax.view_init(elev=90, azim=-90)
    xs, ys = [], []
    for line in open("$w-%03d.dat" % i):
        p = line.split()
        if p:
            xs.append(float(p[0])); ys.append(float(p[1]))
        elif xs:
            ax.plot3D(xs, ys, [0] * len(xs), color="white", linewidth=1); xs, ys = [], []
    if xs:
        ax.plot3D(xs, ys, [0] * len(xs), color="white", linewidth=1)
FuncAnimation(fig, frame, frames=360).save("$w-matplotlib.gif", writer=PillowWriter(fps=33))
PY
done

# measure COMMAND...: "wall processor" seconds of one run (processor: user + system, all threads),
# to the millisecond.
measure() {
  local TIMEFORMAT='%3R %3U %3S'
  { time "$@" >/dev/null 2>&1 || true; } 2>&1 | awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }'
}
# best RUNS COMMAND...: the run with the least wall time of RUNS.
best() {
  local runs=$1 b=""
  shift
  for _ in $(seq 1 "$runs"); do
    local t
    t=$(measure "$@")
    b=$(printf '%s\n%s\n' "$t" "${b:-1e9 1e9}" | sort -g | head -1)
  done
  echo "$b"
}

# ostra samples the virtual clock: the speed is set so that one frame is one turn of the boxes,
# as for the peers (50 frames a second of playing time, the turns' virtual time spread over 360).
printf '%-4s %-22s %9s %9s %10s\n' "" "" "wall s" "cpu s" "bytes"
for w in w1 w2; do
  seconds=$("$ostra" render $w.m3d -o $w.png --max-seconds 600 2>&1 |
    sed -n 's/.*, \([0-9.]*\) virtual seconds.*/\1/p')
  speed=$(awk -v s="$seconds" 'BEGIN { print s / 360 * 50 }')
  args=(--fps 50 --speed "$speed" --max-seconds 600 --quiet)
  read -r o1w o1c <<<"$(best 5 "$ostra" render $w.m3d -o $w-ostra.gif "${args[@]}" --jobs 1)"
  read -r o2w o2c <<<"$(best 5 "$ostra" render $w.m3d -o $w-ostra.gif "${args[@]}" --jobs 2)"
  read -r gw gc <<<"$(best 3 gnuplot $w.gp)"
  read -r mw mc <<<"$(best 1 "$py" $w.py)"
  os=$(stat -c %s $w-ostra.gif); gs=$(stat -c %s $w-gnuplot.gif); ms=$(stat -c %s $w-matplotlib.gif)
  gifsicle -O3 --colors 16 $w-ostra.gif -o $w-gifsicle.gif 2>/dev/null
  ss=$(stat -c %s $w-gifsicle.gif)
  printf '%-4s %-22s %9.3f %9.3f %10d\n' $w "ostra --jobs 1" "$o1w" "$o1c" "$os" \
    $w "ostra --jobs 2" "$o2w" "$o2c" "$os" $w gnuplot "$gw" "$gc" "$gs" \
    $w matplotlib "$mw" "$mc" "$ms" $w "gifsicle -O3 of ostra's" 0 0 "$ss"
  awk -v w=$w -v o1w="$o1w" -v o2w="$o2w" -v o1c="$o1c" -v o2c="$o2c" -v gw="$gw" -v gc="$gc" \
    -v mw="$mw" -v mc="$mc" -v os="$os" -v gs="$gs" -v ss="$ss" 'BEGIN {
    printf "%-4s wall: gnuplot / ostra %.1fx, matplotlib / ostra %.1fx (ostra --jobs 2)\n", w, gw / o2w, mw / o2w
    printf "%-4s processor: gnuplot / ostra %.1fx, matplotlib / ostra %.1fx (ostra --jobs 2)\n", w, gc / o2c, mc / o2c
    printf "%-4s --jobs 2 takes %.2f of --jobs 1 wall time\n", w, o2w / o1w
    printf "%-4s ostra GIF / gnuplot GIF %.2f; gifsicle -O3 --colors 16 / ostra %.4f\n", w, os / gs, ss / os
  }'
  # Video against the GIF of the same animation, at ostra's defaults.
  for f in gif mp4 webm; do
    read -r vw vc <<<"$(best 1 "$ostra" render $w.m3d -o $w-default.$f --quiet)"
    printf '%-4s %-22s %9.3f %9.3f %10d\n' $w "default .$f" "$vw" "$vc" "$(stat -c %s $w-default.$f)"
  done
done

# Four scripts in one call against four calls in a row.
for i in 1 2 3 4; do cp w2.m3d four$i.m3d; done
read -r onew onec <<<"$(best 3 "$ostra" render four1.m3d four2.m3d four3.m3d four4.m3d -o four/ --quiet)"
printf 'for i in 1 2 3 4; do "%s" render four$i.m3d -o four$i.gif --quiet; done\n' "$ostra" >four.sh
read -r roww rowc <<<"$(best 3 bash four.sh)"
awk -v a="$onew" -v b="$roww" -v c="$onec" -v d="$rowc" 'BEGIN {
  printf "four W2 scripts: one call %.3f s wall (%.3f cpu), four calls %.3f s wall (%.3f cpu): %.2f\n", a, c, b, d, a / b
}'

#!/usr/bin/env bash
# The ostra program as a user meets it: exit codes and the one line each failure prints.
#   ostra_cli_test.sh OSTRA EXAMPLES_DIR [VIDEO: 1 when video is built in]
set -u
ostra=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$examples/box.3d2" .
failed=0

# expect CODE STDERR-LINE command...: the exit code and stderr exactly (one line).
expect() {
  local code=$1 line=$2
  shift 2
  local err
  err=$("$@" 2>&1 >/dev/null)
  local got=$?
  if [ "$got" != "$code" ] || [ "$err" != "$line" ]; then
    echo "FAIL: $*: exit $got (wanted $code), stderr: [$err] (wanted [$line])"
    failed=1
  fi
}

# expect_usage LINE command...: exit 1, the first line of stderr exactly (the second points to --help).
expect_usage() {
  local line=$1
  shift
  local err
  err=$("$@" 2>&1 >/dev/null)
  local got=$?
  if [ "$got" != 1 ] || [ "$(head -n 1 <<<"$err")" != "$line" ]; then
    echo "FAIL: $*: exit $got (wanted 1), stderr: [$err] (wanted [$line] first)"
    failed=1
  fi
}

mkdir folder.obj
head -c 64 /dev/zero | tr '\0' '\377' > garbage.3d2
printf 'v 0 0 0\n' > one.obj
for i in $(seq 1 255); do printf 'v %d 0 0\nl %d %d\n' "$i" "$i" "$((i + 1))"; done >> one.obj
printf 'E1 l box\nW P\nr Q 5\n' > bad.m3d
printf 'W \xff\xfe\n' > latin.m3d
head -c 30 box.3d2 > short.3d2

expect 0 "" "$ostra" --version
expect 3 "ostra: missing.3d2: no such file" "$ostra" info missing.3d2
expect 3 "ostra: folder.obj: is a directory, not a model" "$ostra" import folder.obj out.3d2
expect 3 "ostra: short.3d2: truncated: its counts promise more records than it holds" \
  "$ostra" export short.3d2 out.obj
expect 3 "ostra: garbage.3d2: not an object file: a point or edge count outside 0 to 255" \
  "$ostra" info garbage.3d2
expect 4 "ostra: one.obj: 256 points in one object, the limit is 255 (write a .3ds with --split to spread it over up to 15 children, or --simplify)" \
  "$ostra" import one.obj one.3d2
[ -e one.3d2 ] && { echo "FAIL: a refused import left one.3d2"; failed=1; }
expect 0 "ostra: one.3ds: 257 points, 255 edges in 2 children; left out 0 diagonals of flat faces and 0 points in no edge" \
  "$ostra" import --split one.obj one.3ds
# A dish of 30 x 30 quads (961 points) comes in only simplified.
awk 'BEGIN { n = 30; for (i = 0; i <= n; i++) for (j = 0; j <= n; j++)
               printf "v %d %d %g\n", i, j, ((i - 15) ^ 2 + (j - 15) ^ 2) / 20
             for (i = 0; i < n; i++) for (j = 0; j < n; j++) {
               a = i * (n + 1) + j + 1; printf "f %d %d %d %d\n", a, a + n + 1, a + n + 2, a + 1 } }' \
  > dish.obj
expect 0 "ostra: dish.3d2: 146 points, 255 edges; simplified: kept 255 edges of 2760 and 146 points of 961, the mesh reduced from 1800 triangles to 254" \
  "$ostra" import dish.obj dish.3d2 --simplify
expect 8 "Zelmo error - Input file nothing.m3d open error : 2" "$ostra" render nothing -o x.gif --quiet
expect 1 "ostra: x.jpg: OUT ends in .gif, .mp4, .webm or .png, or names a folder (end it with /)" \
  "$ostra" render bad -o x.jpg
expect 100 "bad.m3d:3: Bad Axis found - Q" "$ostra" check bad
for bad in "--fps 51" "--jobs 0" "--jobs 65" "--jobs x" "--crf -1" "--crf 64" "--crf 1.5"; do
  # shellcheck disable=SC2086
  "$ostra" render bad -o x.gif $bad 2>/dev/null
  [ $? = 1 ] || { echo "FAIL: $bad accepted"; failed=1; }
done
ls -A | grep -q '\.tmp' && { echo "FAIL: temporary files left: $(ls -A)"; failed=1; }

# Every option value is held to its range: a usage error naming the limits, nothing written.
printf 'E1 l box\n> 30000 > 30000 W P r Z 1 < <\n' > endless.m3d
while read -r option value range; do
  expect_usage "ostra: $option: $value is not a number from $range" \
    "$ostra" render endless -o bound.gif "$option" "$value"
done <<'EOF'
--speed nan 0.01 to 100
--speed inf 0.01 to 100
--speed 1e12 0.01 to 100
--speed 1e-300 0.01 to 100
--speed 0 0.01 to 100
--max-seconds 1e10 0.01 to 3600
--max-seconds nan 0.01 to 3600
--max-seconds 1e-10 0.01 to 3600
--max-seconds -1 0.01 to 3600
--fps 0 1 to 50
--fps 51 1 to 50
--scale 9 1 to 8
--scale nan 1 to 8
--jobs 0 1 to 64
--jobs 65 1 to 64
--crf -1 0 to 63
--crf 64 0 to 63
EOF
for value in 1e10 nan inf 0; do
  expect_usage "ostra: --max-seconds: $value is not a number from 0.01 to 3600" \
    "$ostra" check endless --max-seconds "$value"
done
for value in -1 201 1e12 nan abc ""; do
  expect_usage "ostra: --margin: $value is not a number from 0 to 200" \
    "$ostra" render endless -o bound.gif --crop --margin "$value"
done
expect_usage "ostra: --margin requires --crop" "$ostra" render endless -o bound.gif --margin 4
[ -e bound.gif ] && { echo "FAIL: a refused option left bound.gif"; failed=1; }

# check that reaches its bound says so and fails with its own code.
expect 6 "endless.m3d: still running at the bound of 2 virtual seconds (--max-seconds); what follows was not checked" \
  "$ostra" check endless --max-seconds 2

# A script that is not UTF-8 plays as Zelmo plays it: the same picture as its plain twin.
printf '\\ caf\xe9 \xff\nE1 l box\nW P\n' > latin.m3d
printf '\\ cafe\nE1 l box\nW P\n' > plain.m3d
expect 0 "" "$ostra" render latin -o latin.png --quiet
expect 0 "" "$ostra" render plain -o plain.png --quiet
cmp -s latin.png plain.png || { echo "FAIL: a non-UTF-8 script rendered differently"; failed=1; }

# --crop: the box of plain.m3d and 8 pixels around it, its texts shown once; a script that is no
# regular file is refused by the first run's reader as by Zelmo's.
expect 0 "" "$ostra" render plain -o cropped.png --crop --quiet
size=$(od -An -tu1 -j16 -N8 cropped.png | tr -s ' ')
[ "$size" = " 0 0 0 144 0 0 0 160" ] || { echo "FAIL: cropped.png is [$size]"; failed=1; }
printf 'E1 l box\nW P\n!TEXTOUT(5)\n' > says.m3d
[ "$("$ostra" render says -o says.gif --crop --quiet 2>&1 | grep -c 'line 3')" = 1 ] ||
  { echo "FAIL: the cropped render's report was not shown once"; failed=1; }
mkfifo fifo.m3d
expect 8 "Zelmo error - Input file fifo.m3d open error : 19" \
  "$ostra" render fifo -o fifo.gif --crop --quiet

# Outputs never replace an input, never share a name, never go through a link or into a pipe.
cp plain.m3d tb.png
expect 1 "ostra: tb.png: the output is the input tb.png; choose another name for the output" \
  "$ostra" render tb.png -o tb.png
cmp -s tb.png plain.m3d || { echo "FAIL: the script named as output was replaced"; failed=1; }
cp box.3d2 boxcopy.obj
ln -s boxcopy.obj alias.obj
expect 1 "ostra: alias.obj: the output is the input boxcopy.obj; choose another name for the output" \
  "$ostra" export boxcopy.obj alias.obj
cmp -s box.3d2 boxcopy.obj || { echo "FAIL: the object named as output was replaced"; failed=1; }
expect 1 "ostra: box.txt: OUT ends in .obj" "$ostra" export box.3d2 box.txt
expect 1 "ostra: out.obj: OUT ends in .3d2 or .3ds" "$ostra" import one.obj out.obj
mkdir -p a b
cp plain.m3d a/demo.m3d
cp plain.m3d b/demo.m3d
expect 1 "ostra: twice/demo.gif: two outputs of this call have this name; write them in separate calls" \
  "$ostra" render a/demo b/demo -o twice/
[ -e twice/demo.gif ] && { echo "FAIL: a refused call wrote twice/demo.gif"; failed=1; }
mkfifo pipe.gif
expect 5 "ostra: pipe.gif: cannot write: not a regular file (a pipe, a device or a socket is never written)" \
  "$ostra" render plain -o pipe.gif
echo precious > victim
ln -s victim link.gif
expect 0 "" "$ostra" render plain -o link.gif --quiet
[ "$(cat victim)" = precious ] && [ ! -L link.gif ] && [ -s link.gif ] ||
  { echo "FAIL: a link at the output was written through"; failed=1; }
echo old > full.gif
expect 5 "ostra: full.gif: cannot write: File too large (the old file is kept)" \
  bash -c 'ulimit -f 4; exec "$0" render endless -o full.gif --max-seconds 100 --quiet' "$ostra"
[ "$(cat full.gif)" = old ] || { echo "FAIL: a full disk lost the old output"; failed=1; }

# Two points at 1.6e38: their centre overflows. One line, exit 3, not an abort.
big='\xff\xbb\x1a\xc2\xbd\x70'
printf "\x82\x00\x00\x00\x00\x00$big$big$big$big$big$big\x81\x00\x00\x00\x00\x00\x81\x00\x00\x00\x00\x00\x82\x00\x00\x00\x00\x00" > huge.3d2
for command in "info huge.3d2" "export huge.3d2 huge.obj"; do
  # shellcheck disable=SC2086
  expect 3 "ostra: huge.3d2: coordinates too large: their centre overflows (run-time error 205)" \
    "$ostra" $command
done

# Control bytes in a name are shown escaped, in the program's own lines and in the parser's.
expect 1 'ostra: o\x1B[31m.txt: OUT ends in .obj' "$ostra" export box.3d2 $'o\x1b[31m.txt'

# A signal mid-render: the final name untouched, no temporary left, 128 + the signal.
echo before > sig.gif
"$ostra" render endless -o sig.gif --max-seconds 3600 --quiet &
pid=$!
for _ in $(seq 600); do
  ls -A | grep -q '^\.sig\.gif\..*\.tmp$' && break
  sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
rc=$?
[ "$rc" = 143 ] || { echo "FAIL: SIGTERM mid-render ended with $rc"; failed=1; }
[ "$(cat sig.gif)" = before ] || { echo "FAIL: SIGTERM mid-render touched sig.gif"; failed=1; }
ls -A | grep -q '\.tmp$' && { echo "FAIL: temporary files left: $(ls -A)"; failed=1; }

# A clean render writes its file and one summary line; nothing on standard output.
out=$("$ostra" render "$examples/turning_box.m3d" -o tb.png 2>/dev/null)
[ -z "$out" ] && [ -s tb.png ] || { echo "FAIL: render to PNG"; failed=1; }
# Several scripts at once, on any number of threads: the same files, the reports in order.
cp "$examples"/*.3d2 "$examples"/*.3ds . 2>/dev/null
for j in 1 2; do
  "$ostra" render "$examples/turning_box.m3d" "$examples/robot.m3d" "$examples/orbit.m3d" \
    -o "all$j/" --jobs $j 2>"report$j" || { echo "FAIL: several scripts, --jobs $j"; failed=1; }
done
for f in turning_box robot orbit; do
  cmp -s "all1/$f.gif" "all2/$f.gif" || { echo "FAIL: $f.gif differs with --jobs 2"; failed=1; }
done
[ "$(grep -o '[a-z_]*\.m3d:' report2 | tr '\n' ' ')" = "turning_box.m3d: robot.m3d: orbit.m3d: " ] || { echo "FAIL: reports out of order: $(cat report2)"; failed=1; }
# A signal in the middle of a video leaves nothing under the final name.
if [ "${3:-0}" = 1 ]; then
  printf 'E1 l box\n> 3000 W P B P r Z 1 <\n' > long.m3d
  "$ostra" render long -o long.mp4 --quiet --max-seconds 600 2>/dev/null &
  pid=$!
  until compgen -G ".long.mp4.*.tmp" >/dev/null; do
    kill -0 $pid 2>/dev/null || break
    sleep 0.02
  done
  kill -TERM $pid 2>/dev/null
  wait $pid 2>/dev/null
  [ -e long.mp4 ] && { echo "FAIL: a stopped video left long.mp4"; failed=1; }
  compgen -G ".long.mp4.*.tmp" >/dev/null && { echo "FAIL: a stopped video left its temporary"; failed=1; }
else
  expect 1 "ostra: v.mp4: video output is not built into this ostra (FFmpeg's libraries were missing when it was built); write a .gif" \
    "$ostra" render "$examples/turning_box.m3d" -o v.mp4
fi
# info shows each real as the shortest decimal that reads back to it.
centre=$("$ostra" info "$examples/robot.3ds" | grep '^centre:')
[ "$centre" = "centre:  0 0 20.2" ] || { echo "FAIL: info: [$centre]"; failed=1; }
"$ostra" info --json "$examples/robot.3ds" | grep -q '20\.20*0[1-9]' &&
  { echo "FAIL: info --json shows the real's binary tail"; failed=1; }

# The knot example's object is its committed model brought in with ostra import.
"$ostra" import "$examples/torus_knot.obj" knot.3d2 --fit >/dev/null &&
  cmp -s knot.3d2 "$examples/torus_knot.3d2" ||
  { echo "FAIL: importing torus_knot.obj does not give torus_knot.3d2"; failed=1; }
exit $failed

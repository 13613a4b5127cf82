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
expect 4 "ostra: one.obj: 256 points in one object, the limit is 255 (write a .3ds with --split to spread it over up to 15 children)" \
  "$ostra" import one.obj one.3d2
[ -e one.3d2 ] && { echo "FAIL: a refused import left one.3d2"; failed=1; }
expect 0 "" "$ostra" import --split one.obj one.3ds
expect 8 "Zelmo error - Input file nothing.m3d open error : 2" "$ostra" render nothing -o x.gif --quiet
expect 3 "ostra: latin.m3d: not a script: not UTF-8 text (byte 2)" "$ostra" render latin -o x.gif
expect 1 "ostra: x.jpg: OUT ends in .gif, .mp4, .webm or .png, or names a folder (end it with /)" \
  "$ostra" render bad -o x.jpg
expect 100 "bad.m3d:3: Bad Axis found - Q" "$ostra" check bad
for bad in "--fps 51" "--jobs 0" "--jobs 65" "--jobs x" "--crf -1" "--crf 64" "--crf 1.5"; do
  # shellcheck disable=SC2086
  "$ostra" render bad -o x.gif $bad 2>/dev/null
  [ $? = 1 ] || { echo "FAIL: $bad accepted"; failed=1; }
done
ls -A | grep -q '\.tmp' && { echo "FAIL: temporary files left: $(ls -A)"; failed=1; }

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
  until compgen -G ".long.mp4.tmp*" >/dev/null; do
    kill -0 $pid 2>/dev/null || break
    sleep 0.02
  done
  kill -TERM $pid 2>/dev/null
  wait $pid 2>/dev/null
  [ -e long.mp4 ] && { echo "FAIL: a stopped video left long.mp4"; failed=1; }
else
  expect 1 "ostra: v.mp4: video output is not built into this ostra (FFmpeg's libraries were missing when it was built); write a .gif" \
    "$ostra" render "$examples/turning_box.m3d" -o v.mp4
fi
exit $failed

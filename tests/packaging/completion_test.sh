#!/usr/bin/env bash
# Bash completion of ostra and zelmo: what Tab offers, word by word, in a folder of sample files.
#   completion_test.sh <completion folder> <ostra> <subcommand table source>
set -u
completions=$1
ostra=$2
table=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir "my shows" sub
touch a.m3d B.M3D notes.txt box.3d2 BOX.3D2 robot.3ds cube.obj part.STL scene.gltf out.gif clip.MP4 \
  "my shows/x y.m3d" sub/inner.m3d
failures=0

source "$completions/ostra"
source "$completions/zelmo"

# offers <expected, sorted and blank-separated> -- <words...>: the last word is the one completed.
offers() {
  local want=$1 got
  shift 2
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  if [[ $1 == zelmo ]]; then _zelmo; else _ostra; fi
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort | paste -sd' ')
  local line="${1##*/} ${*:2}"
  if [ "$got" = "$want" ]; then
    echo "ok   $line -> $want"
  else
    echo "FAIL $line: wanted [$want], got [$got]"
    failures=$((failures + 1))
  fi
}

# The subcommands are the rows of the toolkit's table.
subcommands=$(sed -n 's/^ *{"\([a-z]*\)",.*/\1/p' "$table" | LC_ALL=C sort | paste -sd' ')
[ -n "$subcommands" ] || { echo "FAIL no subcommands read from $table"; exit 1; }
offers "$subcommands" -- "$ostra" ""
offers "--help --version" -- "$ostra" --
offers "--format --fps" -- "$ostra" render --f
offers "frames gif mp4 png webm" -- "$ostra" render --format ""
offers "gif" -- "$ostra" render --format g
offers "frames gif mp4 png webm" -- "$ostra" render --format = ""
offers "png" -- "$ostra" render --format = p
offers "B.M3D a.m3d my shows sub" -- "$ostra" render ""
offers "B.M3D a.m3d my shows sub" -- "$ostra" render a.m3d -o out.gif ""
offers "B.M3D a.m3d my shows sub" -- "$ostra" render --fps 30 --raw ""
offers "--crf --crop" -- "$ostra" render --cr
offers "" -- "$ostra" render --crop --margin ""
offers "B.M3D a.m3d my shows sub" -- "$ostra" render --crop --margin 4 ""
offers "my shows/x y.m3d" -- "$ostra" render "my shows/"
offers "clip.MP4 my shows out.gif sub" -- "$ostra" render a.m3d -o ""
offers "B.M3D a.m3d my shows sub" -- "$ostra" check ""
offers "" -- "$ostra" check a.m3d ""
offers "BOX.3D2 box.3d2 my shows robot.3ds sub" -- "$ostra" info ""
offers "BOX.3D2 box.3d2 my shows robot.3ds sub" -- "$ostra" export ""
offers "cube.obj my shows sub" -- "$ostra" export box.3d2 ""
offers "cube.obj my shows part.STL scene.gltf sub" -- "$ostra" import ""
offers "cube.obj my shows part.STL scene.gltf sub" -- "$ostra" import --scale 2 ""
offers "BOX.3D2 box.3d2 my shows robot.3ds sub" -- "$ostra" import --fit cube.obj ""
offers "--centre --fit --help --scale --simplify --split" -- "$ostra" import --
offers "B.M3D a.m3d my shows sub" -- zelmo ""
offers "sub/inner.m3d" -- zelmo sub/
offers "" -- zelmo a.m3d ""
offers "@notes.txt" -- zelmo @n
offers "B.M3D a.m3d my shows sub" -- zelmo @empty ""

# Sourced into an interactive shell, each file registers its function.
registered=$(bash --norc -i -c "source '$completions/ostra'; source '$completions/zelmo';
  complete -p ostra zelmo" 2>/dev/null)
if [ "$registered" = $'complete -F _ostra ostra\ncomplete -F _zelmo zelmo' ]; then
  echo "ok   complete -p"
else
  echo "FAIL complete -p: $registered"
  failures=$((failures + 1))
fi
[ "$failures" = 0 ]

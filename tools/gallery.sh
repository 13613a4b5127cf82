#!/usr/bin/env bash
# Rebuilds the example gallery: the example objects (and the knot, imported from the model the
# generator writes), every example's GIF in docs/gallery/, docs/gallery.md listing them, and the
# README's picture docs/robot-hero.gif.
# Installs what is missing and builds first (tools/setup.sh). The docs' GIFs play at 10 frames a
# second to stay small; `ostra render` at its defaults gives the full 30.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh ostra make_objects
build="$PWD/$(cat .last-build)"
ostra="$build/ostra/ostra"

"$build/examples/generator/make_objects" examples >/dev/null
(cd examples && "$ostra" import torus_knot.obj torus_knot.3d2 --fit >/dev/null)

out=docs/gallery
mkdir -p "$out"
"$ostra" render --quiet --fps 10 examples/*.m3d -o "$out/"
# The README's picture: the robot cropped to what it draws, so that it reads well when shrunk.
"$ostra" render --quiet --fps 10 --crop examples/robot.m3d -o docs/robot-hero.gif

page=docs/gallery.md
tmp=$(mktemp "$page.XXXXXX")
trap 'rm -f "$tmp"' EXIT
{
  echo "# The example gallery"
  echo
  echo "Every example in \`examples/\`, as \`ostra render\` draws it (here at 10 frames a second)."
  echo "Play one in a window with \`bash tools/play.sh NAME\` (without a display it renders the GIF"
  echo "instead), or from the project root with \`build/animator/zelmo examples/NAME\`."
  echo "\`bash tools/gallery.sh\` rebuilds the objects, these pictures and this page."
  for script in examples/*.m3d; do
    name=$(basename "$script" .m3d)
    echo
    echo "## $name"
    echo
    echo "$(head -n 1 "$script" | sed 's/^\\ //')"
    echo
    echo "![$name](gallery/$name.gif)"
    echo
    echo '```sh'
    echo "bash tools/play.sh $name"
    echo '```'
  done
} >"$tmp"
mv -- "$tmp" "$page"
trap - EXIT
echo "The gallery: $page, its GIFs in $out/, the README's picture docs/robot-hero.gif"

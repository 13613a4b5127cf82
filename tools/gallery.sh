#!/usr/bin/env bash
# Renders the example gallery without a display: gallery/NAME.gif for every examples/NAME.m3d.
# Installs what is missing and builds first (tools/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh ostra
ostra="$PWD/$(cat .last-build)/ostra/ostra"
out="$PWD/gallery"
"$ostra" render examples/*.m3d -o "$out/"
echo "The gallery's GIFs are in $out/"

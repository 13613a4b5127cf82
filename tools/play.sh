#!/usr/bin/env bash
# Sets up, builds and plays an example script (default: the turning box) in a window; without a
# display, renders it into a GIF instead and says where it is.
#   bash tools/play.sh [script]      e.g. bash tools/play.sh robot
#   OSTRA_BUILD_DIR  a finished build to use as it is (no set-up, no build)
#   OSTRA_PLAY_OUT   where the GIF goes without a display (default: gallery/ in the project)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${OSTRA_BUILD_DIR:-}" ]; then
  build="$OSTRA_BUILD_DIR"
else
  bash tools/setup.sh zelmo ostra
  build="$PWD/$(cat .last-build)"
fi
name="${1:-turning_box}"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  script="examples/$name"
  [ -f "$script" ] || script="examples/$name.m3d"
  out="${OSTRA_PLAY_OUT:-$PWD/gallery}"
  mkdir -p -- "$out"
  gif="$out/$(basename -- "${script%.m3d}").gif"
  echo "No display here (DISPLAY is not set), so no window: rendering $script with ostra instead."
  "$build/ostra/ostra" render --quiet -o "$gif" "$script"
  echo "Written: $gif"
  echo "See it in any browser or image viewer, or play and edit the script in the web page:"
  echo "  bash tools/web.sh    (then open http://127.0.0.1:8000/)"
  exit 0
fi
cd examples
exec "$build/animator/zelmo" "$name"

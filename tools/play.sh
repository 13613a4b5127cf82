#!/usr/bin/env bash
# Sets up, builds and plays an example script (default: the turning box) in a window.
#   bash tools/play.sh [script]      e.g. bash tools/play.sh robot
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh zelmo ostra
zelmo="$PWD/$(cat .last-build)/animator/zelmo"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display here (DISPLAY is not set): Zelmo needs a desktop window to play in."
  echo "Run this on a desktop, or headless with: QT_QPA_PLATFORM=offscreen bash tools/play.sh"
  exit 1
fi
cd examples
exec "$zelmo" "${1:-turning_box}"

#!/usr/bin/env bash
# Sets up, builds and plays an example script in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build=$(cat .last-build)
if [ -x "$build/animator/zelmo" ]; then
  exec "$build/animator/zelmo" "${1:-examples/turning_box.m3d}"
fi
# Until the player is built: the test suite's smoke test.
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" -R Real48 --output-on-failure

#!/usr/bin/env bash
# Installs what the player and its tests need (only what is missing, so a second run is quick)
# and builds.
#   BUILD_DIR  where to build (default: build, or build-asan with SANITIZE=1)
#   SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer
#   SETUP_ONLY=1 installs and does not build
#   bash tools/setup.sh [TARGET...]   builds only those targets (default: everything)
set -euo pipefail
cd "$(dirname "$0")/.."

# What the player and its tests need; the web page's and the fuzz targets' own scripts add theirs.
source tools/packages.sh
ostra_install player

[ "${SETUP_ONLY:-0}" = 1 ] && exit 0

if [ "${SANITIZE:-0}" = 1 ]; then
  build="${BUILD_DIR:-build-asan}"
  flags=(-DOSTRA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
else
  build="${BUILD_DIR:-build}"
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" ${1:+--target "$@"}
echo "$build" > .last-build

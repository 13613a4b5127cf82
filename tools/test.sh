#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. SANITIZE=1 uses the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
# The whole suite: the player's tests, and the page's in Chromium.
source tools/packages.sh
ostra_install player web package package_checks
bash tools/setup.sh
build=$(cat .last-build)
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

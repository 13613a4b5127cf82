#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. SANITIZE=1 uses the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
TEST_TOOLS=1 bash tools/setup.sh
build=$(cat .last-build)
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

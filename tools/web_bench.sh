#!/usr/bin/env bash
# The web page's benchmark: the player native (bench_player) and in headless Chromium, side by
# side, with the page's load time and compressed size.
#   bash tools/web_bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh >/dev/null
bash tools/web.sh --build-only >/dev/null
build=$(cat .last-build)
json=$(mktemp)
"$build/bench/web/bench_player" --benchmark_format=json --benchmark_min_time=1 >"$json"
node web/test/bench.mjs build-web "$json"
rm -f "$json"

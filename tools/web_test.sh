#!/usr/bin/env bash
# The web page's tests in headless Chromium: builds the page, then checks it against the
# program's own screens made by raster_at and the files `ostra render` writes.
#   bash tools/web_test.sh <raster_at program> [ostra program]
set -euo pipefail
raster_at=$(realpath "$1")
ostra=${2:+$(realpath "$2")}
cd "$(dirname "$0")/.."
bash tools/web.sh --build-only >/dev/null
node web/test/page_test.mjs build-web "$raster_at" examples ${ostra:+"$ostra"}

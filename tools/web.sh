#!/usr/bin/env bash
# Builds the web page (the player as WebAssembly, the page bundle) into build-web/ and serves it
# on 127.0.0.1 with Python's http.server.
#   bash tools/web.sh               build and serve (PORT, default 8000)
#   bash tools/web.sh --build-only  build only
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# Emscripten's tools run on node and need Debian's shared node modules (acorn) on the path.
for d in /usr/share/nodejs /usr/lib/nodejs; do
  [ -d "$d/acorn" ] && export NODE_PATH="$d${NODE_PATH:+:$NODE_PATH}"
done
source tools/packages.sh
ostra_install web
command -v cmake >/dev/null || ostra_install player

# The page's npm packages (CodeMirror, esbuild; puppeteer-core for the tests), as locked.
if [ ! -d web/node_modules ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi

# The page's PNG encoder needs libpng and zlib built for WebAssembly (the GIF encoder is the
# toolkit's own): their Debian sources, the same versions as the system's, fetched once into
# build-wasm-sources/.
third=$root/build-wasm-sources
if [ ! -f "$third/libpng/png.h" ] || [ ! -f "$third/zlib/zlib.h" ]; then
  ostra_source_lists
  rm -rf "$third" && mkdir -p "$third/download"
  (cd "$third/download" && apt-get source --download-only -qq libpng1.6 zlib >/dev/null)
  for pair in libpng:libpng1.6 zlib:zlib; do
    mkdir -p "$third/${pair%%:*}"
    tar -xf "$third"/download/"${pair#*:}"_*.orig.tar.* -C "$third/${pair%%:*}" --strip-components=1
  done
fi

emcmake cmake -S . -B build-wasm -DCMAKE_BUILD_TYPE=Release -DOSTRA_GUI=OFF -DOSTRA_TESTS=OFF \
  -DOSTRA_BENCH=OFF -DOSTRA_WEB_THIRD_PARTY="$third" >/dev/null
cmake --build build-wasm --target zelmo_web -j"$(nproc)"
node web/build.mjs build-wasm/web build-web
echo "The page is in $root/build-web"

[ "${1:-}" = --build-only ] && exit 0
port=${PORT:-8000}
echo "Open http://127.0.0.1:$port/ in a browser (Ctrl+C stops the server)."
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web

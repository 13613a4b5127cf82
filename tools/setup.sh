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

# The web page's encoder builds giflib, libpng and zlib from their Debian sources: apt needs the
# source lists (apt-get source, in tools/web.sh).
if ! grep -rqs '^Types: deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Adding Debian's source lists for apt-get source"
  $sudo tee /etc/apt/sources.list.d/ostra-sources.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  $sudo apt-get update -qq
fi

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

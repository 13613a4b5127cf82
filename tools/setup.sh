#!/usr/bin/env bash
# Installs what the build needs (only what is missing, so a second run is quick) and builds.
#   BUILD_DIR  where to build (default: build, or build-asan with SANITIZE=1)
#   SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer
#   SETUP_ONLY=1 installs and does not build
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins libgif-dev libgtest-dev
          libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-apps imagemagick libcli11-dev
          libassimp-dev libpng-dev nlohmann-json3-dev clang libclang-rt-14-dev libxcb1-dev
          emscripten chromium libavcodec-dev libavformat-dev libswscale-dev libavutil-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# node and npm for the web page (any recent node will do, Debian's or another's).
command -v npm >/dev/null || missing+=(nodejs npm)
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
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
cmake --build "$build" -j"$(nproc)"
echo "$build" > .last-build

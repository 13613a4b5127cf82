#!/usr/bin/env bash
# Builds the Debian package (ostra_VERSION_ARCH.deb) with CPack and prints its path.
#   BUILD_DIR  the package's own build (default: build-package): optimised, hardened with Debian's
#              build flags, installed under /usr, no sanitizers, no tests
#   OUT_DIR    where the package is written (default: BUILD_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."

# What the build and CPack need.
source tools/packages.sh
ostra_install player package >&2

build="${BUILD_DIR:-build-package}"
out="${OUT_DIR:-$build}"
if [ -f "$build/CMakeCache.txt" ] && grep -q '^OSTRA_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "package.sh: $build is a sanitizer build; a package needs its own build folder" >&2
  exit 1
fi
# Debian's hardening flags (fortified functions, stack protector, full RELRO, immediate binding).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DOSTRA_TESTS=OFF -DOSTRA_BENCH=OFF -DOSTRA_SANITIZE=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  >&2
cmake --build "$build" -j"$(nproc)" --target zelmo ostra rotawin ostra_install_files >&2
mkdir -p "$out"
out=$(cd "$out" && pwd)
# CPack works in a private folder beside the result; the package is renamed into place whole, and
# the folder goes on failure or interruption as on success.
stage=$(mktemp -d "$out/.package.XXXXXX")
trap 'rm -rf "$stage"' EXIT
trap 'exit 130' INT TERM HUP
(cd "$build" && cpack -G DEB -B "$stage" >&2)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name="ostra_${version}_$(dpkg --print-architecture).deb"
[ -f "$stage/$name" ] || { echo "package.sh: CPack made no $name" >&2; exit 1; }
mv -f "$stage/$name" "$out/$name"
echo "$out/$name"

# The Debian packages each use of the project needs, in layers, and the one way the scripts
# install those that are missing. Sourced by the other scripts, not run.
#   ostra_install LAYER...   LAYER: player, web, fuzz, package, package_checks
#   ostra_source_lists       Debian's source lists for apt-get source (the web page's encoder
#                            builds libpng and zlib from their sources)
# player: build Zelmo, Rotawin and ostra, and run their tests (a private X server for the
# real-window ones); web: build the page (emscripten, node) and test it (Chromium); fuzz: clang
# with libFuzzer and the sanitizers' run-time; package: make the Debian package (CPack's dpkg
# tools, the icon renderer); package_checks: the package test's (lintian, desktop-file-validate,
# groff and man for the manual pages, the MIME database and gio).

ostra_packages_player=(cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins libxcb1-dev libgif-dev
  libpng-dev libcli11-dev libassimp-dev libmeshoptimizer-dev nlohmann-json3-dev libgtest-dev
  libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-apps imagemagick procps
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev gifsicle)
ostra_packages_web=(emscripten chromium)
ostra_packages_fuzz=(clang libclang-rt-14-dev)
ostra_packages_package=(dpkg-dev librsvg2-bin)
ostra_packages_package_checks=(lintian desktop-file-utils groff-base man-db shared-mime-info
  libglib2.0-bin)

ostra_install() {
  local layer p missing=()
  for layer in "$@"; do
    local -n list="ostra_packages_$layer"
    for p in "${list[@]}"; do
      dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    # node and npm for the web page (any recent node will do, Debian's or another's).
    if [ "$layer" = web ] && ! command -v npm >/dev/null; then missing+=(nodejs npm); fi
  done
  ((${#missing[@]})) || return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}

ostra_source_lists() {
  grep -rqs '^Types: deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/ && return 0
  local sudo=""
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
}

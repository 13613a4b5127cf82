# The Debian packages each use of the project needs, in layers, and the one way the scripts
# install those that are missing. Sourced by the other scripts, not run.
#   ostra_install LAYER...   LAYER: player, web, fuzz
# player: build Zelmo, Rotawin and ostra, and run their tests (a private X server for the
# real-window ones); web: build the page (emscripten, node) and test it (Chromium); fuzz: clang
# with libFuzzer and the sanitizers' run-time.

ostra_packages_player=(cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins libxcb1-dev libgif-dev
  libpng-dev libcli11-dev libassimp-dev nlohmann-json3-dev libgtest-dev libgmock-dev
  libbenchmark-dev xvfb xauth xdotool x11-apps imagemagick procps
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev)
ostra_packages_web=(emscripten chromium)
ostra_packages_fuzz=(clang libclang-rt-14-dev)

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

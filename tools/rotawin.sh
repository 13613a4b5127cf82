#!/usr/bin/env bash
# Sets up, builds and starts Rotawin in examples/rotawin/, where its objects box.3D2 and pyr.3D2 are.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh rotawin
rotawin="$PWD/$(cat .last-build)/windemo/rotawin"
cd examples/rotawin
exec "$rotawin"

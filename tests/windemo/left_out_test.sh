#!/usr/bin/env bash
# What Rotawin's build must not hold: the compound object, Zelmo's graphics start-up with its exit
# step and colour count, and the default-extension helper. Checks the library and the program.
set -euo pipefail
status=0
for file in "$@"; do
  symbols=$(nm -C "$file" 2>/dev/null | grep -v ' U ' || true)
  [ -n "$symbols" ] || { echo "FAIL: no symbols in $file"; exit 1; }
  for name in GroupObject InitGraphics CloseGraphicsOnExit MaxColor AddDefaultExtension; do
    if grep -q "$name" <<<"$symbols"; then
      echo "FAIL: $file holds $name"
      status=1
    fi
  done
done
# The check itself sees what it looks for: the library's own device-context Draw is there.
library=$(nm -C "$1")
grep -qF 'obj::WireObject::Draw(obj::draw::DcTarget const&)' <<<"$library" || { echo "FAIL: no Draw"; exit 1; }
[ $status = 0 ] && echo "ok: nothing of Zelmo's start-up or compound objects"
exit $status

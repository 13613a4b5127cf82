#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs one of them on its committed seeds for a while.
#   bash tools/fuzz.sh TARGET [SECONDS [libFuzzer options...]]
#   TARGET: expr, objects, records, command_line, script; SECONDS: default 60
# New inputs go to build-fuzz/corpus/TARGET, findings to build-fuzz/findings/. The seeds in
# fuzz/TARGET/corpus/ are only read. Exit code 0 when the run found nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD  # the targets work in a scratch folder of their own: every path given them is absolute
targets=(expr objects records command_line script)
target=${1:-}
seconds=${2:-60}
if [[ ! " ${targets[*]} " =~ " ${target} " ]] || [[ ! "$seconds" =~ ^[0-9]+$ ]]; then
  echo "usage: bash tools/fuzz.sh TARGET [SECONDS [libFuzzer options...]]" >&2
  echo "TARGET: ${targets[*]}" >&2
  exit 2
fi
shift $(($# < 2 ? $# : 2))

source tools/packages.sh
ostra_install player fuzz
build="$root/build-fuzz"
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOSTRA_FUZZ=ON -DOSTRA_GUI=OFF -DOSTRA_TESTS=OFF -DOSTRA_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(($(nproc) < 2 ? 1 : 2))" --target "fuzz_$target" >/dev/null

work="$build/corpus/$target"
mkdir -p "$work" "$build/findings"
options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
         -artifact_prefix="$build/findings/$target-")
[ -f "fuzz/$target/$target.dict" ] && options+=(-dict="$root/fuzz/$target/$target.dict")
# An expression lives on one script line of at most 255 characters (plus the column byte).
[ "$target" = expr ] && options+=(-max_len=256)
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$build/fuzz/fuzz_$target" "${options[@]}" "$@" "$work" "$root/fuzz/$target/corpus"

#!/usr/bin/env bash
# The manual pages: formatted without a warning by groff and man, every placeholder filled in, and
# ostra(1) describing every subcommand and option the program itself lists.
#   man_pages_test.sh <folder of built pages> <ostra>
set -u
pages=$1
ostra=$2
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

for page in zelmo.1 ostra.1 rotawin.1 ostra-script.5; do
  file=$pages/$page
  before=$failures
  [ -f "$file" ] || { fail "$page: not built"; continue; }
  warnings=$(groff -ww -man -z -t "$file" 2>&1)
  [ -z "$warnings" ] || fail "$page: groff: $warnings"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: man: $warnings"
  grep -n '@[A-Z_]*@' "$file" && fail "$page: a placeholder left unfilled"
  [ "$failures" = "$before" ] && echo "ok   $page formats cleanly"
done

# Every subcommand has its section, and every option of it appears in the page.
roff() { sed 's/-/\\-/g' <<<"$1"; }
subcommands=$("$ostra" --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')
[ -n "$subcommands" ] || fail "no subcommands in ostra --help"
for sub in $subcommands; do
  grep -q "^\.SS \"ostra $sub\b" "$pages/ostra.1" || fail "ostra.1: no section for $sub"
  for option in $("$ostra" "$sub" --help | sed -n 's/^  \(-[^ ]*\).*/\1/p' | tr , ' '); do
    grep -qF -- "$(roff "$option")" "$pages/ostra.1" || fail "ostra.1: $sub $option not described"
  done
done
version=$("$ostra" --version)
grep -qF "$(roff "$version")" "$pages/ostra.1" || fail "ostra.1: --version is not \"$version\""
grep -qF "Ostra ${version#ostra }" "$pages/zelmo.1" || fail "zelmo.1: not release ${version#ostra }"
echo "$failures failed"
[ "$failures" = 0 ]

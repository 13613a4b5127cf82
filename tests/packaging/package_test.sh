#!/usr/bin/env bash
# The Debian package: built by tools/package.sh, its control fields and file list checked, unpacked
# into a scratch root and its programs run from there; its desktop entries, MIME types, manual pages
# and completion checked as installed; lintian with only the tags explained below.
#   package_test.sh <project root> <package build folder>
set -u
root=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
ok() { echo "ok   $*"; }
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

deb=$(BUILD_DIR="$build" OUT_DIR="$work/out" bash "$root/tools/package.sh" 2>"$work/package.log")
if [ $? != 0 ] || [ ! -f "$deb" ]; then
  tail -40 "$work/package.log"
  echo "FAIL tools/package.sh"
  exit 1
fi
ok "built $(basename "$deb")"

# Control fields: the project's version, dependencies read from the linked libraries.
version=$(sed -n 's/^project(Ostra VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = ostra ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), project $version"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
for dependency in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libpng16-16 libassimp5 libavcodec59 \
  libavformat59 qt6-qpa-plugins; do
  [[ ", $(field Depends)," == *", $dependency"[\ ,]* ]] || fail "Depends lacks $dependency"
done
[ "$failures" = 0 ] && ok "control: ostra $version, Depends $(field Depends | cut -c1-60)..."

# Every piece is in the package.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#^\./#/#; s#/$##' >"$work/list"
share=/usr/share
pieces=(
  /usr/bin/zelmo /usr/bin/ostra /usr/bin/rotawin
  $share/man/man1/zelmo.1.gz $share/man/man1/ostra.1.gz $share/man/man1/rotawin.1.gz
  $share/man/man5/ostra-script.5.gz
  $share/applications/zelmo.desktop $share/applications/rotawin.desktop
  $share/icons/hicolor/scalable/apps/zelmo.svg $share/icons/hicolor/scalable/apps/rotawin.svg
  $share/icons/hicolor/16x16/apps/zelmo.png $share/icons/hicolor/48x48/apps/rotawin.png
  $share/icons/hicolor/256x256/apps/zelmo.png $share/icons/hicolor/256x256/apps/rotawin.png
  $share/mime/packages/ostra.xml
  $share/bash-completion/completions/ostra $share/bash-completion/completions/zelmo
  $share/ostra/rotawin/box.3D2 $share/ostra/rotawin/pyr.3D2
  /usr/lib/$(gcc -print-multiarch)/ostra/libostra_video.so
  $share/doc/ostra/copyright $share/doc/ostra/changelog.gz $share/doc/ostra/README.md
  $share/doc/ostra/docs/ostra.md $share/doc/ostra/docs/script-language.md
)
for f in "$root"/examples/*.m3d "$root"/examples/*.3[dD][2sS]; do
  pieces+=("$share/ostra/examples/$(basename "$f")")
done
missing=0
for piece in "${pieces[@]}"; do
  grep -qxF "$piece" "$work/list" || { fail "not in the package: $piece"; missing=1; }
done
grep -q '/generator' "$work/list" && fail "the example generator's source is in the package"
[ "$missing" = 0 ] && ok "all ${#pieces[@]} pieces listed by dpkg-deb -c"

# Unpacked into a scratch root, the programs run from there.
dest=$work/root
dpkg -x "$deb" "$dest"
bin=$dest/usr/bin
examples=$dest$share/ostra/examples
got=$("$bin/ostra" --version)
[ "$got" = "ostra $version" ] && ok "ostra --version: $got" || fail "ostra --version: $got"
"$bin/ostra" render "$examples/turning_box.m3d" -o "$work/turning_box.gif" --quiet
code=$?
if [ "$code" = 0 ] && [ "$(head -c 6 "$work/turning_box.gif")" = GIF89a ]; then
  ok "installed ostra renders the installed turning_box.m3d"
else
  fail "ostra render: exit $code"
fi
# Video through the video module, found from the installed program's own place.
if "$bin/ostra" render "$examples/turning_box.m3d" -o "$work/turning_box.mp4" --quiet 2>"$work/video.err" &&
  [ "$(head -c 8 "$work/turning_box.mp4" | tail -c 4)" = ftyp ]; then
  ok "installed ostra writes an MP4 through its installed video module"
else
  fail "ostra render to MP4: $(cat "$work/video.err")"
fi
banner=$(QT_QPA_PLATFORM=offscreen "$bin/zelmo" 2>&1 </dev/null)
[[ $banner == *"Zelmo V$version "* ]] && ok "zelmo banner: Zelmo V$version" || fail "banner: $banner"
# As the desktop entry starts it: an absolute path, from another folder.
(cd / && QT_QPA_PLATFORM=offscreen timeout 60 "$bin/zelmo" "$examples/turning_box.m3d" \
  </dev/null >"$work/zelmo.out" 2>&1)
code=$?
[ "$code" = 0 ] && ok "installed zelmo plays the installed turning_box.m3d" ||
  { fail "zelmo: exit $code"; cat "$work/zelmo.out"; }
for object in box.3D2 pyr.3D2; do
  cmp -s "$dest$share/ostra/rotawin/$object" "$root/examples/rotawin/$object" ||
    fail "Rotawin's $object differs from the example"
done

# Desktop entries: valid, starting installed programs, Rotawin in its objects' folder, Zelmo for
# the script type that the MIME package defines.
apps=$dest$share/applications
for entry in zelmo rotawin; do
  out=$(desktop-file-validate "$apps/$entry.desktop" 2>&1)
  [ -z "$out" ] && ok "desktop-file-validate $entry.desktop" || fail "$entry.desktop: $out"
  exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$apps/$entry.desktop")
  [ -x "$bin/$exec" ] || fail "$entry.desktop starts $exec, not an installed program"
done
path=$(sed -n 's/^Path=//p' "$apps/rotawin.desktop")
[ "$path" = "$share/ostra/rotawin" ] || fail "rotawin.desktop Path=$path"
grep -qx 'MimeType=text/x-ostra-script;' "$apps/zelmo.desktop" || fail "zelmo.desktop MimeType"

# MIME types, in a database of the system's types and ours: scripts and objects by name; .3ds
# stays the 3D Studio type's, ours only a lower-weight match.
mkdir -p "$work/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$dest$share/mime/packages/ostra.xml" \
  "$work/mime/packages/"
update-mime-database "$work/mime" 2>"$work/mime.log" || fail "update-mime-database: $(cat "$work/mime.log")"
globs=$work/mime/globs2
for line in 50:text/x-ostra-script:\*.m3d 50:model/x-ostra-object:\*.3d2 \
  10:model/x-ostra-compound:\*.3ds 50:image/x-3ds:\*.3ds; do
  grep -qxF "$line" "$globs" || fail "MIME glob $line missing"
done
grep -q '^[0-9]*:text/x-ostra-script:' "$globs" && ok "MIME globs: .m3d, .3d2, low-weight .3ds"
if command -v gio >/dev/null; then
  cp "$examples/turning_box.m3d" "$examples/box.3d2" "$work/"
  for pair in turning_box.m3d:text/x-ostra-script box.3d2:model/x-ostra-object; do
    type=$(XDG_DATA_HOME="$work/none" XDG_DATA_DIRS="$work" \
      gio info -a standard::content-type "$work/${pair%%:*}" 2>/dev/null |
      sed -n 's/.*standard::content-type: //p')
    [ "$type" = "${pair#*:}" ] && ok "gio: ${pair%%:*} is $type" || fail "gio: ${pair%%:*} is '$type'"
  done
fi

# Manual pages as installed, and found by man.
for page in man1/zelmo.1.gz man1/ostra.1.gz man1/rotawin.1.gz man5/ostra-script.5.gz; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$dest$share/man/$page" 2>&1 >/dev/null)
  [ -z "$out" ] || fail "$page: $out"
done
found=$(MANPATH="$dest$share/man" man -w ostra-script 2>&1)
[ "$found" = "$dest$share/man/man5/ostra-script.5.gz" ] && ok "man -w ostra-script" ||
  fail "man -w ostra-script: $found"

# Completion as installed.
registered=$(bash --norc -c "source '$dest$share/bash-completion/completions/ostra'; complete -p ostra")
[ "$registered" = "complete -F _ostra ostra" ] && ok "completion: $registered" ||
  fail "completion: $registered"

# lintian, information and pedantic tags included: every tag it still gives is one of these.
#   The messages "Unknow Macro NAME" (Zelmo's, in ostra too) and "Error occured during object load"
#   (Rotawin's, which rotawin(1) quotes) are the programs' texts, word for word as scripts and
#   users have always seen them.
explained=(
  "spelling-error-in-binary Unknow Unknown [usr/bin/ostra]"
  "spelling-error-in-binary Unknow Unknown [usr/bin/zelmo]"
  "spelling-error-in-binary occured occurred [usr/bin/rotawin]"
  "typo-in-manual-page occured occurred [usr/share/man/man1/rotawin.1.gz]"
)
lintian -I -E --pedantic --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1
# Tags as "name words [file]", a manual page's line number left out.
tags=$(sed -n 's/^[A-Z]: ostra[^:]*: //; T; s/\.gz:[0-9]*\]$/.gz]/p' "$work/lintian.txt")
unexplained=$(while IFS= read -r tag; do
  [[ -z $tag || " ${explained[*]/%/|} " == *" $tag|"* ]] || echo "$tag"
done <<<"$tags")
if [ -z "$unexplained" ]; then
  ok "lintian: only the $(grep -c '^[A-Z]: ' "$work/lintian.txt") explained tags"
else
  fail "lintian gives unexplained tags:"
  echo "$unexplained"
fi

echo "$failures failed"
[ "$failures" = 0 ]

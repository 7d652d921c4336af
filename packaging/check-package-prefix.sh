#!/usr/bin/env bash
# Packs the build folder given as argument into a Debian package and checks
# that everything in it lies below /usr and that the menu entry starts
# /usr/games/wendescheibe, whatever prefix the build folder was configured
# with. Debian's dpkg-deb is all it needs beyond CMake.
set -euo pipefail

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" \
  -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF -D CPACK_STRIP_FILES=OFF >"$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb)

dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/files"
if grep -v -e '^\./$' -e '^\./usr/' "$work/files" || grep '^\./usr/local/' "$work/files"; then
  echo "FAIL: the package holds files outside /usr or below /usr/local (above)" >&2
  exit 1
fi
desktop=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/applications/wendescheibe.desktop)
if ! grep -qx 'Exec=/usr/games/wendescheibe' <<<"$desktop"; then
  echo "FAIL: the menu entry does not start /usr/games/wendescheibe:" >&2
  grep '^Exec=' <<<"$desktop" >&2
  exit 1
fi
echo "package below /usr: $(wc -l <"$work/files") entries"

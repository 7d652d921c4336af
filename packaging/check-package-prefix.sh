#!/usr/bin/env bash
# Packs the build folder given as argument into a Debian package and checks
# that everything in it lies below /usr and that the menu entry starts
# /usr/games/wendescheibe, whatever prefix the build folder was configured
# with. Packs and installs under umask 077, as many administrators have it,
# and checks that every folder of the package and of "cmake --install" is
# 0755, the program 0755 and every other file 0644 all the same, the
# package's own members too. Debian's dpkg-deb and binutils' ar are all it
# needs beyond CMake.
set -euo pipefail

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

umask 077
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" \
  -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF -D CPACK_STRIP_FILES=OFF >"$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb)
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
  { cat "$work/install.log"; exit 1; }

# Lines of mode and path, a folder's path ending in /: those whose mode is
# not the one the path should have.
wrong_modes() {
  awk '{ want = "-rw-r--r--" }
       $2 ~ /\/$/ { want = "drwxr-xr-x" }
       $2 ~ /\/games\/wendescheibe$/ { want = "-rwxr-xr-x" }
       $1 != want { print "  " $1 " " $2 " (should be " want ")"; bad = 1 }
       END { exit bad }'
}
# The package's own members, in the ar archive around the two tar archives.
ar tv "$deb" | awk '{ print "-" $1, $NF }' | wrong_modes >&2 ||
  { echo "FAIL: packed under umask 077, the package's members have the modes above" >&2; exit 1; }
dpkg-deb -c "$deb" | awk '{ print $1, $6 }' | wrong_modes >&2 ||
  { echo "FAIL: packed under umask 077, the package holds the modes above" >&2; exit 1; }
find "$work/prefix" \( -type d -printf '%M %p/\n' \) -o -printf '%M %p\n' | wrong_modes >&2 ||
  { echo "FAIL: installed under umask 077, cmake --install made the modes above" >&2; exit 1; }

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
echo "package below /usr, modes whatever the umask: $(wc -l <"$work/files") entries"

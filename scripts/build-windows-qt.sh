#!/usr/bin/env bash
# Builds the static Qt for MinGW-w64 that the Windows program links against,
# from Debian's own source of Qt's base module, and installs it into a cache
# folder outside the clone. The folder's name holds Qt's version and a hash
# of this script and its patches, so a second run finds it and does nothing.
# Prints the install prefix as its last line.
#
# QT_WINDOWS_CACHE changes the cache folder; VERBOSE=1 shows the build's own
# output instead of a line per step.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

version=6.4.2
patches="$here/windows-qt-patches"
shopt -s nullglob
hash=$(cat "$here/build-windows-qt.sh" "$here/../cmake/toolchain-mingw64.cmake" "$patches"/*.patch |
  sha256sum | cut -c1-12)
cache="${QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wendescheibe}"
prefix="$cache/qt-$version-mingw64-static-$hash"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

step() { echo "== Windows Qt: $*" >&2; }
quiet() {
  if [ "${VERBOSE:-0}" = 1 ]; then "$@" >&2; else
    local log
    log=$(mktemp)
    "$@" >"$log" 2>&1 || { tail -n 60 "$log" >&2; rm -f "$log"; return 1; }
    rm -f "$log"
  fi
}

step "installing the cross compilers and the host Qt tools"
"$here/install-packages.sh" g++-mingw-w64-x86-64-posix dpkg-dev cmake ninja-build \
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n xz-utils >&2

# apt-get source needs a deb-src entry; the system's own archive is taken,
# so that the source matches the host Qt that builds it.
"$here/add-debian-sources.sh" >&2

work="$cache/work-$hash"
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

step "fetching Debian's source of qt6-base $version"
(cd "$work" && quiet apt-get source --download-only qt6-base)
ls "$work"/qt6-base_"$version"+*.dsc >/dev/null 2>&1 ||
  { echo "Debian's qt6-base is not $version; update this script" >&2; exit 1; }
(cd "$work" && quiet dpkg-source --skip-patches -x ./qt6-base_*.dsc src)
src="$work/src"

# Debian's security and upstream fixes apply; the block it marks as Debian
# specific concerns its own Linux packaging and is left out.
awk '/^# Debian specific/ { skip = 1; next } /^$/ { skip = 0 }
     !skip && !/^#/ && NF { print $1 }' "$src/debian/patches/series" |
  while read -r p; do
    step "applying Debian's $p"
    patch -d "$src" -p1 --forward --quiet <"$src/debian/patches/$p"
  done
for p in "$patches"/*.patch; do
  step "applying $(basename "$p")"
  patch -d "$src" -p1 --forward --quiet <"$p"
done

step "configuring (about a minute)"
mkdir -p "$work/build"
# Only what the game and its tests need. The dfsg source lacks wintab and
# SQLite, so tablet events and SQL are off; network, printing, XML and the
# image formats the game does not read are left out to save build time.
features_off=(network sql printsupport concurrent xml vulkan tabletevent jpeg gif ico)
no_features=()
for f in "${features_off[@]}"; do no_features+=("-no-feature-$f"); done
(cd "$work/build" && quiet "$src/configure" -prefix "$prefix" \
  -xplatform win32-g++ -qt-host-path /usr -release -static -static-runtime \
  -nomake examples -nomake tests \
  -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion \
  -no-icu -no-zstd -no-opengl -no-dbus "${no_features[@]}" \
  -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/../cmake/toolchain-mingw64.cmake" \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

step "building (about 40 minutes on 2 cores)"
quiet cmake --build "$work/build" --parallel 2
step "installing into $prefix"
quiet cmake --install "$work/build"
touch "$prefix/.complete"
echo "$prefix"

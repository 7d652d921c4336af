#!/usr/bin/env bash
# Builds the game as one Windows program and packs it:
# build/windows/wendescheibe-<version>-windows-x86_64.zip. Builds the static
# Qt for MinGW-w64 first if the cache has none (about 40 minutes once);
# QT_WINDOWS_PREFIX names a static Qt for MinGW-w64 of one's own instead.
# With "tests", also builds the tests for Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-packages.sh g++-mingw-w64-x86-64-posix wine64 cmake ninja-build zip \
  qt6-translations-l10n git
if [ -n "${QT_WINDOWS_PREFIX:-}" ]; then
  qt=$(realpath "$QT_WINDOWS_PREFIX")
else
  qt=$(scripts/build-windows-qt.sh | tail -n 1)
fi
scripts/check-build-folder.sh build/windows

# The build runs the icon tool under Wine, in a prefix of the build's own.
export WINEPREFIX="${WINEPREFIX:-$root/build/windows/wine}" WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
# The cache keeps the Qt found first; another prefix needs a fresh one.
fresh=()
if [ -f build/windows/CMakeCache.txt ] && [ "$(cat build/windows/qt-prefix.txt 2>/dev/null)" != "$qt" ]; then
  echo "== Qt for Windows is now $qt: configuring build/windows afresh"
  fresh=(--fresh)
fi
cmake "${fresh[@]}" --preset windows -DCMAKE_PREFIX_PATH="$qt" >/dev/null
echo "$qt" >build/windows/qt-prefix.txt
if [ "${1:-}" = tests ]; then
  cmake --build --preset windows
else
  cmake --build --preset windows --target wendescheibe
fi

version=$(sed -n 's/^project(Wendescheibe VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=wendescheibe-$version-windows-x86_64
stage=build/windows/zip/$name
rm -rf "$stage" "build/windows/$name.zip"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/wendescheibe.exe" build/windows/wendescheibe.exe

# Text files with Windows line ends, so that Notepad shows their lines.
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
crlf README.md "$stage/README.txt"
crlf LICENSE "$stage/LICENSE.txt"
sed "s/@VERSION@/$version/g; s/\r*$/\r/" packaging/windows/NOTICE.txt >"$stage/NOTICE.txt"
crlf /usr/share/common-licenses/LGPL-3 "$stage/LGPL-3.txt"
crlf /usr/share/common-licenses/GPL-3 "$stage/GPL-3.txt"
# The game's source goes along: Qt is linked in statically under the LGPL,
# so whoever has the program must be able to build and relink it.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$root" archive --format=zip --prefix="wendescheibe-$version/" \
    -o "$stage/wendescheibe-$version-source.zip" HEAD
else
  (cd "$root/.." && zip -qr "$stage/wendescheibe-$version-source.zip" "$(basename "$root")" \
    -x "$(basename "$root")/build/*")
fi
(cd build/windows/zip && zip -qr "../$name.zip" "$name")
echo "build/windows/$name.zip"

#!/usr/bin/env bash
# Builds the game as one Windows program and packs it:
# build/windows/wendescheibe-<version>-windows-x86_64.zip and, of the same
# files, the installer wendescheibe-<version>-windows-x86_64-setup.exe, with
# the game's source beside them as wendescheibe-<version>-source.tar.gz and
# the checksums of all three in SHA256SUMS. Two runs on the same commit give
# the same bytes, wherever the clone lies and whenever they run. Builds the
# static Qt for MinGW-w64 first if the cache has none (about 40 minutes
# once); QT_WINDOWS_PREFIX names a static Qt for MinGW-w64 of one's own
# instead.
# With "tests", also builds the tests for Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-packages.sh g++-mingw-w64-x86-64-posix wine64 cmake ninja-build \
  qt6-translations-l10n git nsis fakeroot
if [ -n "${QT_WINDOWS_PREFIX:-}" ]; then
  qt=$(realpath "$QT_WINDOWS_PREFIX")
else
  qt=$(scripts/build-windows-qt.sh | tail -n 1)
fi
scripts/check-build-folder.sh build/windows
# While this build uses a prefix from the cache, no other clone's run of
# build-windows-qt.sh removes it.
if [ -f "$qt/.last-used" ]; then
  exec 8<"$qt/.last-used"
  flock -s 8
fi

# The build runs the icon tool under Wine, in a prefix of the build's own;
# Wine's menu builder, which writes into the home folder, stays off.
export WINEPREFIX="${WINEPREFIX:-$root/build/windows/wine}" WINEDEBUG=-all \
  WINEDLLOVERRIDES=winemenubuilder.exe=d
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

# The zip and the installer are packed by CPack from the install rules of
# packaging/windows/CMakeLists.txt; packing refuses a tree with changes that
# are not committed, since the game's source goes along. Its report goes to
# the error output, so that the zip's path stays the last line here.
rm -f build/windows/wendescheibe-*-windows-x86_64.zip build/windows/wendescheibe-*-windows-x86_64-setup.exe \
  build/windows/wendescheibe-*-source.tar.gz build/windows/SHA256SUMS
# A zip member carries its owner's numeric user and group; under fakeroot
# they are root's, whoever packs.
fakeroot cpack --preset windows >&2
# The same source as a .tar.gz beside the zip, for those who unpack it on
# Debian, where tar needs nothing else.
cmake --build --preset windows --target source_archive >&2
# For checking a download: sha256sum -c SHA256SUMS (see the README).
(cd build/windows && sha256sum wendescheibe-*-windows-x86_64.zip wendescheibe-*-windows-x86_64-setup.exe \
  wendescheibe-*-source.tar.gz >SHA256SUMS)
ls build/windows/wendescheibe-*-windows-x86_64.zip

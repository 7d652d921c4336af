#!/usr/bin/env bash
# CI: the whole game for Windows. Builds the zip and the installer with
# scripts/build-windows.sh (the static Qt first, where the cache has none:
# unpacked from ../shared/windows-qt beside the clone where that holds it,
# else built), checks what the zip holds, runs the tests built for Windows
# under Wine, starts the .exe from the zip under Wine in a real X server
# beside the Linux program given as the first argument, and checks the
# installer under Wine. Then builds the same commit again as another builder
# would (.ci/another-builder.sh: another user, umask, time zone, locale,
# path and git settings), with the same Qt in another folder, and compares
# every artefact byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
linux_program=$1

scripts/install-packages.sh wine64 unzip xvfb xauth xdotool x11-utils imagemagick python3

WINEPREFIX="$(mktemp -d)"
second=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
trap '/usr/lib/wine/wineserver64 -k 2>/dev/null || true; rm -rf "$WINEPREFIX" "$second"' EXIT

start=$SECONDS
zip=$(scripts/build-windows.sh tests | tail -n 1)
echo "== Windows build: $((SECONDS - start)) s"

echo "== The zip's contents"
# The Qt the build used names its source at the top of its prefix.
tests/check_windows_zip.sh "$zip" "$(cat "$(cat build/windows/qt-prefix.txt)/wendescheibe-qt-source.txt")"

echo "== Tests for Windows, under Wine"
ctest --preset windows --timeout 600

echo "== The .exe from the zip, under Wine in Xvfb"
tests/smoke_windows_wine.sh "$zip" "$linux_program"

echo "== What a Windows screen reader receives from the .exe, under Wine in Xvfb"
tests/smoke_windows_speech_wine.sh build/windows/wendescheibe.exe build/windows/UIAutomationCore.dll \
  build/windows/uia_ask_root.exe

echo "== The installer, under Wine in Xvfb"
start=$SECONDS
tests/check_windows_installer.sh "${zip%.zip}-setup.exe" "$zip"
echo "== Installer test: $((SECONDS - start)) s"

echo "== The artefacts again, by another builder"
start=$SECONDS
# The same static Qt, copied to where the other builder may read it; the
# game alone, without its tests; no ccache, which would hand back the first
# build's objects instead of showing that the compiler makes the same ones.
cp -a "$(cat build/windows/qt-prefix.txt)" "$second/qt"
(env -u CMAKE_CXX_COMPILER_LAUNCHER CCACHE_DISABLE=1 QT_WINDOWS_PREFIX="$second/qt" \
  .ci/another-builder.sh "$second/another builder" scripts/build-windows.sh >/dev/null)
echo "== Second Windows build: $((SECONDS - start)) s"
version=$(basename "$zip" -windows-x86_64.zip)
.ci/compare-artefacts.sh build/windows "$second/another builder/build/windows" wendescheibe.exe \
  "$version-windows-x86_64.zip" "$version-windows-x86_64-setup.exe" "$version-source.tar.gz" SHA256SUMS

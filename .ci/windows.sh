#!/usr/bin/env bash
# CI: the whole game for Windows. Builds the zip with scripts/build-windows.sh
# (the static Qt first, where the cache has none: unpacked from
# ../shared/windows-qt beside the clone where that holds it, else built),
# checks what the zip holds, runs the tests built for Windows under Wine, and
# starts the .exe from the zip under Wine in a real X server beside the Linux
# program given as the first argument.
set -euo pipefail
cd "$(dirname "$0")/.."
linux_program=$1

scripts/install-packages.sh wine64 unzip xvfb xauth xdotool x11-utils imagemagick

WINEPREFIX="$(mktemp -d)"
export WINEPREFIX WINEDEBUG=-all
trap '/usr/lib/wine/wineserver64 -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT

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

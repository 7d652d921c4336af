#!/usr/bin/env bash
# CI: the game for Debian's arm64 port, cross-built with Debian's tools
# (scripts/build-arm64.sh) and proven under qemu-aarch64: the core's and the
# window's tests that need no X server (offscreen); the package checked
# against the amd64 one (.ci/check-arm64-package.sh); its program on Xvfb,
# whose opening window is the amd64 program's pixel for pixel and which
# plays a click (tests/smoke_xvfb.sh); and the package built again by
# another builder, byte for byte the same (left out where
# ARM64_WITHOUT_SECOND_BUILD is set). Runs after .ci/package.sh, whose
# amd64 build it compares with, and builds that where it is missing or old.
# Measured: about 11 minutes on two busy cores (load 4) with the packages
# there, 2 more to install the arm64 ones.
set -euo pipefail
cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-2}"
# qemu-aarch64 finds the arm64 loader and libraries below /, where Debian's
# multiarch installs them.
export QEMU_LD_PREFIX=/

start=$SECONDS
scripts/install-packages.sh lintian file binutils-aarch64-linux-gnu xvfb xauth xdotool imagemagick
scripts/build-arm64.sh tests
echo "== arm64: installed, built and packed in $((SECONDS - start)) s"
deb=$(ls build/arm64/wendescheibe_*_arm64.deb)
(cd build/arm64 && sha256sum -c SHA256SUMS)

echo "== arm64: the tests without an X server, under qemu-aarch64"
work=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$work" "$elsewhere"' EXIT
# A cross build's tests keep the caller's home and locale; these get their own.
mkdir "$work/home"
HOME="$work/home" LC_ALL=C.UTF-8 LANG=C.UTF-8 \
  ctest --test-dir build/arm64 --output-on-failure --timeout 900 -R '^(test_.*|make_icon_theme)$'
# Each suite's totals, and how many checks skipped for which reason.
log=build/arm64/Testing/Temporary/LastTest.log
grep '^Totals:' "$log"
grep '^SKIP   :' "$log" | sed -E 's/^SKIP   : [A-Za-z]+::[A-Za-z0-9_]+\([^)]*\) //' | sort | uniq -c

echo "== arm64: the package beside the amd64 one"
cmake --preset release >/dev/null
cmake --build --preset release
(cd build/release && cpack -G DEB -B "$work/amd64" >/dev/null)
amd64_deb=$(ls "$work"/amd64/wendescheibe_*_amd64.deb)
.ci/check-arm64-package.sh "$deb" "$amd64_deb"

echo "== arm64: the packaged program under qemu-aarch64 on Xvfb"
dpkg-deb -x "$deb" "$work/arm64-root"
dpkg-deb -x "$amd64_deb" "$work/amd64-root"
program="$work/wendescheibe-arm64"
printf '#!/bin/sh\nexec qemu-aarch64 "%s" "$@"\n' "$work/arm64-root/usr/games/wendescheibe" >"$program"
chmod +x "$program"
OPENING_WINDOW_TO="$work/amd64.png" tests/opening_window_xvfb.sh "$work/amd64-root/usr/games/wendescheibe"
OPENING_WINDOW_TO="$work/arm64.png" tests/opening_window_xvfb.sh "$program"
# compare prints the number of pixels that differ and fails where any does.
if ! differing=$(compare -metric AE "$work/amd64.png" "$work/arm64.png" null: 2>&1); then
  echo "FAIL: the opening windows of the arm64 and the amd64 program differ: $differing pixels"
  exit 1
fi
echo "opening window: the same pixels as the amd64 program's ($differing differ)"
tests/smoke_xvfb.sh "$program"

if [ -n "${ARM64_WITHOUT_SECOND_BUILD:-}" ]; then
  echo "== arm64: the package again, by another builder: left out (ARM64_WITHOUT_SECOND_BUILD)"
  echo "arm64: all other checks passed in $((SECONDS - start)) s"
  exit 0
fi
echo "== arm64: the package again, by another builder"
second="$elsewhere/another builder"
(
  unset CMAKE_CXX_COMPILER_LAUNCHER
  export CCACHE_DISABLE=1
  .ci/another-builder.sh "$second" scripts/build-arm64.sh >/dev/null
)
.ci/compare-artefacts.sh build/arm64 "$second/build/arm64" "$(basename "$deb")" SHA256SUMS
echo "arm64: all checks passed in $((SECONDS - start)) s"

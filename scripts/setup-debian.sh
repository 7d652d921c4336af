#!/usr/bin/env bash
# Installs the Debian packages that building and playing need; with "test",
# also those that the tests, the benchmarks and the package checks need.
set -euo pipefail
cd "$(dirname "$0")"

play=(
  g++ cmake ninja-build
  qt6-base-dev qt6-translations-l10n
  fontconfig fonts-dejavu-core
)
test=(
  clang-format libbenchmark-dev pkgconf qt6-base-private-dev
  xvfb xauth xdotool x11-utils imagemagick libx11-dev
  orca at-spi2-core dbus-x11 openbox
)

case "${1:-play}" in
  play) ./install-packages.sh "${play[@]}" ;;
  test) ./install-packages.sh "${play[@]}" "${test[@]}" ;;
  *) echo "usage: $0 [play|test]" >&2; exit 2 ;;
esac

#!/usr/bin/env bash
# Builds the game for Debian's arm64 port (64-bit ARM: Raspberry Pi OS, ARM
# boards and laptops) on a Debian 12 amd64 machine with Debian's cross tools,
# and packs build/arm64/wendescheibe_<version>_arm64.deb with SHA256SUMS
# beside it. Installs what it needs first: the architecture arm64, whose
# Qt and libraries install beside the host's, the cross compiler, and
# qemu-user, which runs the icon tool while packing. The package holds the
# same files with the same modes as the amd64 one; its dependencies are the
# arm64 libraries the program links, and two runs on the same commit give
# the same bytes. With "tests", also builds the tests that run without an X
# server (offscreen); "ctest --test-dir build/arm64" runs them under qemu.
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  '') tests=OFF ;;
  tests) tests=ON ;;
  *) echo "usage: $0 [tests]" >&2; exit 2 ;;
esac

# Adding the architecture needs root, once; without root or sudo, an
# administrator is asked for, as scripts/install-packages.sh does. Its
# package lists come with the install below, which updates them first and
# tells apt's failures and waits.
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Adding the architecture arm64 needs root rights and there is no sudo." >&2
      echo "Ask an administrator to run as root:" >&2
      echo "  dpkg --add-architecture arm64 && apt-get update" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  echo "Adding the architecture arm64 to dpkg"
  "${as_root[@]}" dpkg --add-architecture arm64
  dpkg --print-foreign-architectures | grep -qx arm64 || {
    echo "dpkg does not list arm64 after dpkg --add-architecture arm64" >&2
    exit 1
  }
fi

scripts/install-packages.sh cmake ninja-build dpkg-dev file git gzip \
  g++-aarch64-linux-gnu qemu-user qt6-base-dev qt6-base-dev-tools \
  qt6-base-dev:arm64 libxkbcommon-dev:arm64
scripts/check-build-folder.sh build/arm64

cmake --preset arm64 -DWENDESCHEIBE_BUILD_TESTS="$tests" >/dev/null
cmake --build --preset arm64

rm -f build/arm64/wendescheibe_*.deb build/arm64/SHA256SUMS
cpack --preset arm64
deb=$(cd build/arm64 && ls wendescheibe_*_arm64.deb)
(cd build/arm64 && sha256sum "$deb" >SHA256SUMS)
echo "build/arm64/$deb"

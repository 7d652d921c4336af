#!/usr/bin/env bash
# Makes build/release/wendescheibe-<version>-source.tar.gz: the game's source
# as last committed, which "tar xf" unpacks on any Debian system with nothing
# else installed. Refuses, saying so, when the tree has changes that are not
# committed. Needs git and CMake alone: the build is not configured, which
# would need the compiler and Qt.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(Wendescheibe VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "CMakeLists.txt names no version of the game" >&2; exit 1; }
./scripts/check-build-folder.sh build/release
mkdir -p build/release
cmake -DSOURCE_DIR="$PWD" -DARCHIVE="$PWD/build/release/wendescheibe-$version-source.tar.gz" \
  -DPREFIX="wendescheibe-$version" -P cmake/source_archive.cmake

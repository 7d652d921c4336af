#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. A build folder
# configured before is not configured again: the build does that by itself
# where a CMakeLists.txt has changed since.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/check-line-ends.sh
./scripts/setup-debian.sh play
./scripts/check-build-folder.sh build/release
if [ ! -f build/release/build.ninja ]; then
  echo "Configuring the build"
  cmake --preset release >/dev/null
fi
cmake --build --preset release --target wendescheibe
exec ./build/release/ui/wendescheibe

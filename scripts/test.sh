#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh test
./scripts/check-build-folder.sh build/default
echo "Configuring the build"
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default

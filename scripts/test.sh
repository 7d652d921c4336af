#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh test
./scripts/check-build-folder.sh build/default
echo "Configuring the build"
cmake --preset default >/dev/null
cmake --build --preset default
# The long smoke tests show their steps at the terminal while they run.
if [ -t 1 ]; then export WENDESCHEIBE_STEPS_TO=/dev/tty; fi
ctest --preset default

#!/usr/bin/env bash
# Configures the build with the tests (the preset "default") in the folder
# given, build/default by default, and prints, of what configuring says,
# every line about what it leaves out ("… left out"): the tests whose
# programs or headers are missing here, with the Debian packages that bring
# them. Configuring's errors come as they are.
set -euo pipefail
folder=$(realpath -m "${1:-build/default}")
cd "$(dirname "$0")/.."
cmake --preset default -B "$folder" | sed -n 's/^-- \(.* left out\b.*\)$/\1/p'

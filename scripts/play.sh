#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh play
./scripts/check-build-folder.sh build/release
cmake --preset release >/dev/null
cmake --build --preset release --target wendescheibe
exec ./build/release/ui/wendescheibe

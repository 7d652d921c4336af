#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
cmake --preset default >/dev/null
cmake --build --preset default --target wendescheibe
exec ./build/default/ui/wendescheibe

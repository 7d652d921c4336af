#!/usr/bin/env bash
# The keyboard tests switch Qt's accessibility on offscreen through Qt's
# private platform interface; its headers come in a package of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-packages.sh qt6-base-private-dev

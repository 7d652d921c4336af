#!/usr/bin/env bash
# Makes build/release/wendescheibe-<version>-source.tar.gz: the game's source
# as last committed, which "tar xf" unpacks on any Debian system with nothing
# else installed. Refuses, saying so, when the tree has changes that are not
# committed. Configures the release build first where that has not happened.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/release/build.ninja ] || cmake --preset release >/dev/null
cmake --build --preset release --target source_archive

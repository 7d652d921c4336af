#!/usr/bin/env bash
# Compares the artefacts of two builds of the same commit byte for byte:
# each NAME in FIRST_DIR with the one in SECOND_DIR. Where they differ,
# diffoscope shows where, and the run fails.
# Usage: compare-artefacts.sh FIRST_DIR SECOND_DIR NAME...
set -euo pipefail
first=$1
second=$2
shift 2

scripts/install-packages.sh diffoscope

differ=0
for name in "$@"; do
  [ -f "$first/$name" ] || { echo "FAIL: no $first/$name"; differ=1; continue; }
  [ -f "$second/$name" ] || { echo "FAIL: no $second/$name"; differ=1; continue; }
  if cmp -s "$first/$name" "$second/$name"; then
    echo "same bytes: $name"
  else
    echo "FAIL: $name differs between the two builds:"
    # diffoscope's output is long for a binary; the start shows where.
    timeout 600 diffoscope --no-progress "$first/$name" "$second/$name" | head -n 200 || true
    differ=1
  fi
done
exit "$differ"

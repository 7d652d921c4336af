#!/usr/bin/env bash
# Fuzzes the position text loader and play on loaded boards: builds the
# libFuzzer targets with clang and the address and undefined-behaviour
# sanitizers, then runs each for a fixed time from the seed corpus in
# tests/fuzz/corpus. Any crash, sanitizer report or failed check fails CI.
# FUZZ_SECONDS sets the time per target (60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-2}"

./scripts/install-packages.sh clang libclang-rt-14-dev

seconds="${FUZZ_SECONDS:-60}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# A board needs memory in proportion to its text: with inputs of at most
# 4 KiB no single allocation may come near 64 MiB, and the whole process,
# sanitizers included, stays far below 1 GiB.
for pair in fuzz_load:load fuzz_load_and_play:play; do
  target="${pair%%:*}"
  seeds="tests/fuzz/corpus/${pair#*:}"
  found="$(mktemp -d)"
  log="build/fuzz/$target.log"
  echo "Fuzzing $target for $seconds s"
  if ! "build/fuzz/tests/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -rss_limit_mb=1024 -malloc_limit_mb=64 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/$target-" "$found" "$seeds" >"$log" 2>&1; then
    cat "$log"
    echo "$target found a fault; the input is in build/fuzz/$target-*" >&2
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$log" || true
  rm -rf "$found"
done
echo "fuzzing: no finding"

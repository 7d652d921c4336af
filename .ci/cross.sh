#!/usr/bin/env bash
# CI: the core, basis, file and marker tests on the platforms this machine can
# imitate, then the whole project with clang. The plain-runner builds need
# no Qt: Windows (MinGW-w64, run under Wine), 64-bit ARM (run under qemu),
# and a build whose long double is a plain double, as with Microsoft's
# compilers.
set -euo pipefail
cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-2}"

./scripts/install-packages.sh cmake ninja-build clang g++-mingw-w64-x86-64-posix wine64 \
  qemu-user g++-aarch64-linux-gnu

# Wine keeps its own Windows installation in a prefix; a fresh one per run
# keeps the machine's and the user's out of the test. The first program that
# runs sets it up, which takes a few seconds.
WINEPREFIX="$(mktemp -d)"
export WINEPREFIX WINEDEBUG=-all
trap '/usr/lib/wine/wineserver64 -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT

# Builds the tests without Qt into build/cross/NAME, runs them through the
# toolchain's emulator, and lists the skipped tests and each suite's totals.
plain_tests() {
  local name=$1
  shift
  local dir=build/cross/$name
  echo "== Core, basis, file and marker tests: $name"
  cmake --no-warn-unused-cli -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DWENDESCHEIBE_WITHOUT_QT=ON "$@" \
    >/dev/null
  cmake --build "$dir" -j2
  ctest --test-dir "$dir" --output-on-failure --timeout 600
  summary <"$dir/Testing/Temporary/LastTest.log"
}

# From CTest's log: each suite's skips, the checks that carry the proof, and
# its totals. The runner's own check, whose failures are on purpose, is left
# out; CTest has judged it above.
summary() {
  awk '/^[0-9]+\/[0-9]+ Testing: / { own = ($3 == "plain_runner_check") }
       own { next }
       /^\*+ Start testing|^SKIP   :|^[0-9]+ passed, / { print }
       /^PASS   : .*(savedOverAndLoadedBack|fileNameBeyondAscii|X87)/ { print }'
}

plain_tests windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake
plain_tests aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64.cmake
plain_tests long-double-64 -DCMAKE_CXX_FLAGS=-mlong-double-64

if [ -n "${CROSS_WITHOUT_CLANG:-}" ]; then
  echo "== Whole project with clang: left out (CROSS_WITHOUT_CLANG)"
  exit 0
fi
echo "== Whole project with clang, warnings as errors"
cmake --preset clang >/dev/null
cmake --build --preset clang
ctest --preset clang

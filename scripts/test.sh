#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. What
# configuring leaves out (tests whose programs are missing here) is said
# after configuring and again after the tests' summary, which counts only
# the tests that were configured.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/check-line-ends.sh
./scripts/setup-debian.sh test
./scripts/check-build-folder.sh build/default
echo "Configuring the build"
left_out=$(./scripts/configure.sh build/default)
[ -z "$left_out" ] || printf '%s\n' "$left_out"
cmake --build --preset default
# The long smoke tests show their steps at the terminal while they run.
if [ -t 1 ]; then export WENDESCHEIBE_STEPS_TO=/dev/tty; fi
status=0
ctest --preset default || status=$?
if [ -n "$left_out" ]; then
  echo "Not in the count above, as configuring said:"
  sed 's/^/  /' <<<"$left_out"
fi
exit "$status"

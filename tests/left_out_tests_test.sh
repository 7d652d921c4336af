#!/usr/bin/env bash
# Configuring as the test command does, in a folder of its own, where
# xdotool is missing from the PATH: what it prints names the smoke tests it
# leaves out and the Debian package that brings the program, so that a run
# without them is no silent pass.
set -euo pipefail

source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The PATH as it is, but for xdotool: the first of each name, as a link.
mkdir "$work/bin"
IFS=: read -ra folders <<<"$PATH"
for folder in "${folders[@]}"; do
  if [ -d "$folder" ]; then cp -sn "$folder"/* "$work/bin/" 2>/dev/null || true; fi
done
rm -f "$work/bin/xdotool"

said=$(PATH="$work/bin" "$source_dir/scripts/configure.sh" "$work/build" 2>&1) ||
  { echo "FAIL: configuring failed: $said" >&2; exit 1; }
line=$(grep -F "xdotool" <<<"$said") ||
  { echo "FAIL: nothing said of the missing xdotool: $said" >&2; exit 1; }
for test in smoke_xvfb smoke_keyboard_xvfb smoke_close_xvfb smoke_speech_xvfb; do
  grep -qw "$test" <<<"$line" || { echo "FAIL: $test is not named as left out: $line" >&2; exit 1; }
done
echo "left-out tests: named ($line)"

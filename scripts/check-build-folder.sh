#!/usr/bin/env bash
# Stops with a clear message when the build folder given as argument, or the
# folder that would hold it, cannot be written, as after a run as root.
set -euo pipefail

folder=$1
probe=$folder
while [ ! -e "$probe" ]; do
  probe=$(dirname "$probe")
done
if [ ! -w "$probe" ] || { [ -d "$folder" ] && find "$folder" ! -writable -print -quit | grep -q .; }; then
  echo "The build folder $folder cannot be written by $(id -un)." >&2
  echo "It was probably made by an earlier run as another user (root, say)." >&2
  echo "Remove it, for example with: sudo rm -rf $folder" >&2
  exit 1
fi

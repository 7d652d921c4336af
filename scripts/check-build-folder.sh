#!/usr/bin/env bash
# Stops with a clear message when the build folder given as argument (say
# build/release), the build folders' common parent (build), or the folder
# that would hold them cannot be written, as after a run as root. The
# message names the folder that is in the way by its full path, and the
# command it suggests removes exactly that folder, so that the next run
# goes through.
set -euo pipefail

folder=$(realpath -m "$1")
parent=$(dirname "$folder")

unwritable() {
  [ -e "$1" ] && { [ ! -w "$1" ] || find "$1" ! -writable -print -quit | grep -q .; }
}

# The path as one shell word, so that the command can be pasted as it
# stands: in single quotes, each quote inside written as '\''.
shell_word() {
  local quote="'" escaped="'\\''"
  printf "'%s'" "${1//$quote/$escaped}"
}

in_the_way=
if [ -d "$parent" ] && [ "$parent" != "$PWD" ] && [ ! -w "$parent" ]; then
  in_the_way=$parent
elif unwritable "$folder"; then
  in_the_way=$folder
fi
if [ -n "$in_the_way" ]; then
  echo "The build folder $in_the_way cannot be written by $(id -un)." >&2
  echo "It was probably made by an earlier run as another user (root, say)." >&2
  echo "Remove it, for example with: sudo rm -rf $(shell_word "$in_the_way")" >&2
  exit 1
fi

# Neither exists yet: the nearest folder that does must take them.
probe=$folder
while [ ! -e "$probe" ]; do
  probe=$(dirname "$probe")
done
if [ ! -w "$probe" ]; then
  echo "The folder $probe cannot be written by $(id -un), so the build folder" >&2
  echo "$folder cannot be made there. Work in a copy of the source that you own." >&2
  exit 1
fi

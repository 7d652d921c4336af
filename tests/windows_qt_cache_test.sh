#!/usr/bin/env bash
# The Windows Qt cache's clean-up on a cache of stand-in folders: the prefix
# in use now and its work folder stay; other keys' prefixes and work folders
# stay while used within the days kept or locked by a build, also when old;
# old and unlocked ones go, also those from before the stamps; leftovers of
# an unpacking go.
set -euo pipefail

clean="$(dirname "$0")/../scripts/clean-windows-qt-cache.sh"
work=$(mktemp -d)
holder=
cleanup() {
  if [ -n "$holder" ]; then kill "$holder" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
cache="$work/cache"
mkdir "$cache"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A folder of the cache, last used the given number of days ago; "none"
# makes one from before the stamps, which is as old as its own time.
folder() {
  local name=$1 days=$2
  mkdir -p "$cache/$name"
  echo "$name" >"$cache/$name/content"
  if [ "$days" = none ]; then
    touch -d "30 days ago" "$cache/$name"
  else
    touch -d "$days days ago" "$cache/$name/.last-used"
  fi
}

prefix="$cache/qt-6.4.2-mingw64-static-aaaaaaaaaaaa"
folder qt-6.4.2-mingw64-static-aaaaaaaaaaaa 40
folder work-aaaaaaaaaaaa 40
folder qt-6.4.2-mingw64-static-bbbbbbbbbbbb 1
folder work-bbbbbbbbbbbb 13
folder qt-6.4.2-mingw64-static-cccccccccccc 15
folder work-cccccccccccc 15
folder qt-6.4.2-mingw64-static-dddddddddddd 30
folder qt-6.4.2-mingw64-static-eeeeeeeeeeee none
folder work-eeeeeeeeeeee none
mkdir "$cache/unpack-bbbbbbbbbbbb"
touch "$cache/.lock"

# A build of the game that uses prefix d holds its stamp's lock.
(
  exec 8<"$cache/qt-6.4.2-mingw64-static-dddddddddddd/.last-used"
  flock -s 8
  touch "$work/locked"
  exec sleep 60
) &
holder=$!
for _ in $(seq 100); do
  [ -f "$work/locked" ] && break
  sleep 0.05
done
[ -f "$work/locked" ] || fail "the stand-in build never took its lock"

"$clean" "$cache" "$prefix" 2>"$work/said" || fail "the clean-up failed: $(cat "$work/said")"

expect() {
  local want=$1 name=$2 why=$3
  if [ "$want" = stays ] && [ ! -f "$cache/$name/content" ]; then fail "$name went: $why"; fi
  if [ "$want" = goes ] && [ -e "$cache/$name" ]; then fail "$name stayed: $why"; fi
  return 0
}
expect stays qt-6.4.2-mingw64-static-aaaaaaaaaaaa "the prefix in use now"
expect stays work-aaaaaaaaaaaa "the work folder of the key in use now"
expect stays qt-6.4.2-mingw64-static-bbbbbbbbbbbb "used a day ago"
expect stays work-bbbbbbbbbbbb "used 13 days ago"
expect goes qt-6.4.2-mingw64-static-cccccccccccc "unused for 15 days"
expect goes work-cccccccccccc "unused for 15 days"
expect stays qt-6.4.2-mingw64-static-dddddddddddd "a build holds its lock"
expect goes qt-6.4.2-mingw64-static-eeeeeeeeeeee "from before the stamps, 30 days old"
expect goes work-eeeeeeeeeeee "from before the stamps, 30 days old"
expect goes unpack-bbbbbbbbbbbb "a leftover of an unpacking"
[ -f "$cache/.lock" ] || fail "the cache's lock file went"
grep -q "keeping qt-6.4.2-mingw64-static-dddddddddddd: a build is using it" "$work/said" ||
  fail "the locked prefix kept without a word: $(cat "$work/said")"

# Fewer days kept: the prefix used a day ago goes too, the locked one stays.
QT_WINDOWS_KEEP_DAYS=1 "$clean" "$cache" "$prefix" 2>"$work/said"
expect goes qt-6.4.2-mingw64-static-bbbbbbbbbbbb "unused for a day, one day kept"
expect stays qt-6.4.2-mingw64-static-dddddddddddd "a build holds its lock"
expect stays qt-6.4.2-mingw64-static-aaaaaaaaaaaa "the prefix in use now"
if QT_WINDOWS_KEEP_DAYS=soon "$clean" "$cache" "$prefix" 2>/dev/null; then
  fail "a number of days that is none was taken"
fi
echo "Windows Qt cache clean-up: all cases passed"

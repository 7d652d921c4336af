#!/usr/bin/env bash
# Removes from the Windows Qt cache what is old and not in use:
#   clean-windows-qt-cache.sh CACHE PREFIX
# PREFIX is the prefix the caller works with; it and its work folder stay.
# Other keys' prefixes and work folders may belong to another clone with
# another version of build-windows-qt.sh, which would build its Qt again
# (about 40 minutes) if they went; they stay while they are in use and for
# QT_WINDOWS_KEEP_DAYS days (14 by default) after their last use.
#
# In use: each prefix and work folder carries a stamp, .last-used, touched
# by every run that hands the prefix out or works on the folder, and a build
# of the game holds a shared lock on the prefix's stamp while it compiles
# against it. Leftovers of an unpacking cut short belong to no one. The
# caller holds the cache's own lock, so no other run works here meanwhile.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 CACHE PREFIX" >&2; exit 2; }
cache=$1
keep=$(basename "$2")
keep_hash=${keep##*-}
days=${QT_WINDOWS_KEEP_DAYS:-14}
case "$days" in
  '' | *[!0-9]*) echo "QT_WINDOWS_KEEP_DAYS must be a number of days, not '$days'" >&2; exit 2 ;;
esac
shopt -s nullglob

say() { echo "== Windows Qt: $*" >&2; }

# The last use: the stamp, or for a folder from before the stamps its own
# time of change.
stamp_of() {
  if [ -f "$1/.last-used" ]; then echo "$1/.last-used"; else echo "$1"; fi
}

old() {
  local used
  used=$(stat -c %Y "$(stamp_of "$1")")
  [ $(($(date +%s) - used)) -ge $((days * 86400)) ]
}

# Removes the folder unless someone holds its stamp's lock; the lock is
# held while it goes, so that no build starts on it meanwhile.
remove_unless_locked() {
  local d=$1 stamp
  stamp=$(stamp_of "$d")
  exec 7<"$stamp"
  if flock -n -x 7; then
    say "removing $(basename "$d"), unused for $days days or more"
    rm -rf "$d"
  else
    say "keeping $(basename "$d"): a build is using it"
  fi
  exec 7<&-
}

for d in "$cache"/qt-*-mingw64-static-* "$cache"/work-*; do
  [ -d "$d" ] || continue
  case "$(basename "$d")" in
    "$keep" | "work-$keep_hash") continue ;;
  esac
  if old "$d"; then remove_unless_locked "$d"; fi
done
for d in "$cache"/unpack-*; do
  say "removing the leftover $(basename "$d")"
  rm -rf "$d"
done

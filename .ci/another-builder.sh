#!/usr/bin/env bash
# Runs a build as another builder's machine would: clones the commit checked
# out here into CLONE (a path with a space, in a folder of the caller's that
# this script opens to the other user, such as one from mktemp -d)
# and runs COMMAND in that clone, both under what differs from one builder
# to the next: umask 077, the time zone Pacific/Kiritimati (UTC+14), the
# German locale (made here where missing; C where that cannot be), a home
# of its own, git's core.autocrlf=true (so that the clone itself is checked
# out the way such a builder's is), and, where CI runs as root, the user
# nobody. The artefacts of the two builds must still have the same bytes.
# Usage: another-builder.sh CLONE COMMAND [ARGUMENT...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 CLONE COMMAND [ARGUMENT...]" >&2; exit 2; }
clone=$1
shift
source_repo=$(git rev-parse --show-toplevel)
git_dir=$(git rev-parse --absolute-git-dir)
common_dir=$(git rev-parse --path-format=absolute --git-common-dir)
commit=$(git rev-parse HEAD)
case "$clone" in
  *" "*) ;;
  *) echo "$0: the clone's path should hold a space: $clone" >&2; exit 2 ;;
esac
parent=$(dirname "$clone")
mkdir -p "$clone"

locale_name=de_DE.UTF-8
if ! locale -a | grep -qix 'de_DE.utf-\?8'; then
  if [ "$(id -u)" -eq 0 ] && localedef -i de_DE -f UTF-8 de_DE.UTF-8 2>/dev/null; then
    echo "== Another builder: made the locale de_DE.UTF-8" >&2
  else
    echo "== Another builder: no German locale here and none can be made; the locale is C" >&2
    locale_name=C
  fi
fi

home="$parent/home"
mkdir -p "$home"
# The user's git settings: line ends as Windows users have them. Clones of
# another user's repository are refused by git unless it is named safe.
cat >"$home/.gitconfig" <<EOF
[core]
	autocrlf = true
[safe]
	directory = $source_repo
	directory = $git_dir
	directory = $common_dir
EOF

as_builder=()
if [ "$(id -u)" -eq 0 ]; then
  as_builder=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chmod 0755 "$parent"
  chown -R nobody:nogroup "$home" "$clone"
  echo "== Another builder: the user nobody" >&2
else
  echo "== Another builder: the same user (only root can build as another one)" >&2
fi

# Whatever a builder's machine sets for itself goes; the rest of the
# environment (the path, the number of build jobs) stays.
unset WINEPREFIX XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_RUNTIME_DIR \
  LANGUAGE LC_CTYPE LC_MESSAGES LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY GIT_CONFIG_PARAMETERS
export HOME="$home" GIT_CONFIG_GLOBAL="$home/.gitconfig" TZ=Pacific/Kiritimati \
  LANG="$locale_name" LC_ALL="$locale_name"
echo "== Another builder: umask 077, TZ=$TZ, LC_ALL=$LC_ALL, core.autocrlf=true, in '$clone'" >&2
umask 077
"${as_builder[@]}" git clone -q --no-checkout "$source_repo" "$clone"
"${as_builder[@]}" git -C "$clone" checkout -q --detach "$commit"
cd "$clone"
exec "${as_builder[@]}" "$@"

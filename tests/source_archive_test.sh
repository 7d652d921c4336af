#!/usr/bin/env bash
# The source archive of the commit checked out in the clone given (the
# project's own by default): the same bytes from a clone made and packed
# under git settings that change line ends, modes, members and the
# compressor (core.autocrlf, core.eol, tar.umask, attributes of the user's
# and of the clone's own, a tar.gz command of one's own), under tar's and
# gzip's own settings in the environment, and where git warns that it
# cannot read the user's settings; its scripts with LF and their executable
# bit; a clone that git refuses to read is refused with the remedy, and no
# archive appears; a tree without git is packed as it is, without anything
# of git, with the same bytes under tar's and gzip's settings and an empty
# SOURCE_DATE_EPOCH. scripts/source-archive.sh packs without configuring
# the build, which needs more than git and CMake.
set -euo pipefail

source_dir=$(realpath "${1:-$(dirname "$0")/..}")
pack_script="$source_dir/cmake/source_archive.cmake"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if ! git -C "$source_dir" rev-parse --verify -q HEAD >/dev/null 2>&1; then
  echo "SKIP: $source_dir is no git clone that git reads; nothing to pack from"
  exit 77
fi
commit=$(git -C "$source_dir" rev-parse HEAD)

# Packs the tree $1 into $2 with the git settings in effect, by the script
# of the project's own tree.
pack() {
  cmake -DSOURCE_DIR="$1" -DARCHIVE="$2" -DPREFIX=wendescheibe -P "$pack_script"
}
# A clone of the commit in $1, made under the git settings in effect.
clone() {
  git clone -q --no-checkout "$source_dir" "$1"
  git -C "$1" checkout -q --detach "$commit"
}

# Plain settings: none of the user's.
: >"$work/plain.gitconfig"
GIT_CONFIG_GLOBAL="$work/plain.gitconfig" clone "$work/plain"
GIT_CONFIG_GLOBAL="$work/plain.gitconfig" pack "$work/plain" "$work/plain.tar.gz" >/dev/null

# A packer's settings that change the bytes of git's own archive.
printf '*.sh eol=crlf\n' >"$work/user.attributes"
cat >"$work/odd.gitconfig" <<EOC
[core]
	autocrlf = true
	eol = crlf
	attributesFile = $work/user.attributes
[tar]
	umask = 0077
[tar "tar.gz"]
	command = gzip -1 -cn
EOC
export GIT_CONFIG_GLOBAL="$work/odd.gitconfig"
clone "$work/odd clone"
printf '*.md export-ignore\n' >"$work/odd clone/.git/info/attributes"
if grep -q $'\r' "$work/odd clone/scripts/play.sh"; then
  fail "a clone made with core.autocrlf=true checks out scripts with CR LF"
fi
pack "$work/odd clone" "$work/odd.tar.gz" >/dev/null
cmp "$work/plain.tar.gz" "$work/odd.tar.gz" ||
  fail "the archive's bytes depend on the packer's git settings"
# Listed into files first: grep -q ending a pipe early would fail tar.
tar -tvzf "$work/odd.tar.gz" wendescheibe/scripts/play.sh >"$work/listed"
grep -q '^-rwxr-xr-x ' "$work/listed" || fail "scripts/play.sh lost its executable bit in the archive"
tar -xOzf "$work/odd.tar.gz" wendescheibe/scripts/play.sh >"$work/play.sh"
if grep -q $'\r' "$work/play.sh"; then
  fail "scripts/play.sh ends its lines in CR LF in the archive"
fi
# tar's and gzip's own settings, read from the environment, change nothing.
TAR_OPTIONS=--format=posix GZIP=--rsyncable pack "$work/odd clone" "$work/odd again.tar.gz" \
  >/dev/null 2>&1
cmp "$work/plain.tar.gz" "$work/odd again.tar.gz" ||
  fail "the archive's bytes depend on TAR_OPTIONS or GZIP"
# The zip that goes into the Windows zip, likewise.
GIT_CONFIG_GLOBAL="$work/plain.gitconfig" cmake -DSOURCE_DIR="$work/plain" \
  -DARCHIVE="$work/plain.zip" -DPREFIX=wendescheibe -DFORMAT=zip -P "$pack_script" >/dev/null
cmake -DSOURCE_DIR="$work/odd clone" -DARCHIVE="$work/odd.zip" -DPREFIX=wendescheibe \
  -DFORMAT=zip -P "$pack_script" >/dev/null
cmp "$work/plain.zip" "$work/odd.zip" || fail "the zip's bytes depend on the packer's git settings"

# Where git cannot read the user's own settings, it warns and reads on: the
# warnings are no changes. As root the packer is the user nobody, since
# root reads every folder.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
mkdir -p "$work/packer/git" "$work/packed"
chmod 755 "$work"
chmod 777 "$work/packed"
chmod 000 "$work/packer/git"
[ ${#as_user[@]} -eq 0 ] || chown -R nobody "$work/plain"
"${as_user[@]}" env XDG_CONFIG_HOME="$work/packer" GIT_CONFIG_GLOBAL="$work/plain.gitconfig" \
  cmake -DSOURCE_DIR="$work/plain" -DARCHIVE="$work/packed/unreadable.tar.gz" -DPREFIX=wendescheibe \
  -P "$pack_script" >"$work/said" 2>&1 || fail "git's warnings stopped the packing: $(cat "$work/said")"
[ ${#as_user[@]} -eq 0 ] || chown -R "$(id -u)" "$work/plain"
cmp "$work/plain.tar.gz" "$work/packed/unreadable.tar.gz" ||
  fail "the archive's bytes depend on the user's unreadable settings"

# The script packs with git and CMake alone: the build is not configured.
"$work/plain/scripts/source-archive.sh" >"$work/said" 2>&1 ||
  fail "scripts/source-archive.sh failed: $(cat "$work/said")"
[ ! -e "$work/plain/build/release/CMakeCache.txt" ] ||
  fail "scripts/source-archive.sh configured the build"
ls "$work/plain/build/release/"wendescheibe-*-source.tar.gz >/dev/null ||
  fail "scripts/source-archive.sh made no archive: $(cat "$work/said")"
rm -rf "$work/plain/build"

# A clone of another user, which git refuses to read: no archive, and one
# line with the cause and the remedy, also where the time is given. An
# archive from before goes too.
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: a clone of another user needs root to make; the refusal is not checked"
else
  refused="$work/refused"
  GIT_CONFIG_GLOBAL="$work/plain.gitconfig" clone "$refused"
  echo "not committed" >"$refused/notes.txt"
  chown -R nobody "$refused"
  echo old >"$work/refused.tar.gz"
  if SOURCE_DATE_EPOCH=1 GIT_CONFIG_GLOBAL="$work/plain.gitconfig" pack "$refused" "$work/refused.tar.gz" \
    >"$work/said" 2>&1; then
    fail "a clone that git refuses was packed"
  fi
  [ ! -e "$work/refused.tar.gz" ] || fail "an archive lies there after the refusal"
  grep -q "git config --global --add safe.directory $refused\$" "$work/said" ||
    fail "the refusal names no remedy: $(cat "$work/said")"
  grep -q "belongs to another user.*safe.directory" "$work/said" ||
    fail "the refusal is not one line with cause and remedy: $(cat "$work/said")"
fi

# A tree without git, such as an unpacked archive, holding a stray .git
# below: packed as it is, nothing of git in it, the same modes whatever the
# umask it was unpacked under.
mkdir "$work/unpacked"
(umask 077 && tar --no-same-permissions -C "$work/unpacked" -xzf "$work/plain.tar.gz")
mkdir -p "$work/unpacked/wendescheibe/docs/.git"
echo "[core]" >"$work/unpacked/wendescheibe/docs/.git/config"
cmake -DSOURCE_DIR="$work/unpacked/wendescheibe" -DARCHIVE="$work/again.tar.gz" \
  -DPREFIX=wendescheibe -P "$work/unpacked/wendescheibe/cmake/source_archive.cmake" >/dev/null
tar -tvzf "$work/again.tar.gz" >"$work/listed"
if grep -q '/\.git/' "$work/listed"; then fail "the plain tree's archive holds a .git folder"; fi
grep -q '^-rwxr-xr-x .* wendescheibe/scripts/play.sh$' "$work/listed" ||
  fail "a tree unpacked under umask 077 packs scripts/play.sh with other modes"
# An empty SOURCE_DATE_EPOCH is none; tar's and gzip's settings change nothing.
SOURCE_DATE_EPOCH='' TAR_OPTIONS=--format=posix GZIP=--rsyncable cmake \
  -DSOURCE_DIR="$work/unpacked/wendescheibe" -DARCHIVE="$work/third.tar.gz" -DPREFIX=wendescheibe \
  -P "$work/unpacked/wendescheibe/cmake/source_archive.cmake" >"$work/said" 2>&1 ||
  fail "packing with an empty SOURCE_DATE_EPOCH failed: $(cat "$work/said")"
cmp "$work/again.tar.gz" "$work/third.tar.gz" ||
  fail "the plain tree's archive depends on SOURCE_DATE_EPOCH being empty, TAR_OPTIONS or GZIP"
# The zip of the same tree: the modes of the tar.gz.
cmake -DSOURCE_DIR="$work/unpacked/wendescheibe" -DARCHIVE="$work/again.zip" -DFORMAT=zip \
  -DPREFIX=wendescheibe -P "$work/unpacked/wendescheibe/cmake/source_archive.cmake" >/dev/null
zipinfo "$work/again.zip" >"$work/listed"
grep -q '^-rwxr-xr-x .* wendescheibe/scripts/play.sh$' "$work/listed" ||
  fail "a tree unpacked under umask 077 packs scripts/play.sh into the zip with other modes"
grep -q '^-rw-r--r-- .* wendescheibe/README.md$' "$work/listed" ||
  fail "a tree unpacked under umask 077 packs README.md into the zip with other modes"
echo "source archive: all cases passed"

#!/usr/bin/env bash
# The build-folder check of the set-up scripts: after a run as another user,
# it names the folder that is in the way by its full path, and doing what it
# says, pasted into a shell, ends the complaint, also where the path holds a
# space and a quote. As root the check runs as the user nobody, and the
# folders belong to root; otherwise they are made unwritable by their modes.
# The check runs from a copy in a folder that every user reaches, wherever
# the clone lies (root's own home is closed to others); /tmp, since a TMPDIR
# of the user's own may be closed too.
set -euo pipefail

work=$(mktemp -d -p /tmp)
tools=$(mktemp -d -p /tmp)
trap 'chmod -R u+w "$work"; rm -rf "$work" "$tools"' EXIT
chmod 755 "$work" "$tools"
# A sibling beside the source that a word split at the space would hit.
source_folder="$work/Spiele alt/Jan's ws"
mkdir -p "$source_folder" "$work/Spiele"
touch "$work/Spiele/keep"
check="$tools/check-build-folder.sh"
install -m 755 "$(dirname "$0")/../scripts/check-build-folder.sh" "$check"
cd "$source_folder"

# The checking user's own copy of the source, as it were.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chown 65534:65534 "$work" "$work/Spiele alt" "$source_folder"
fi

fail() {
  echo "FAIL ($scenario): $*" >&2
  exit 1
}

# Makes a folder or file that the checking user cannot write.
foreign() {
  if [ ${#as_user[@]} -eq 0 ]; then
    chmod a-w "$1"
  fi
}

# Gives the folder to the checking user.
own() {
  if [ ${#as_user[@]} -gt 0 ]; then
    chown 65534:65534 "$1"
  fi
}

for scenario in "common parent" "build folder" "file inside"; do
  rm -rf build
  case $scenario in
    "common parent")
      mkdir -p build/default && foreign build/default && foreign build
      expected=$source_folder/build ;;
    "build folder")
      mkdir -p build/release && own build && foreign build/release
      expected=$source_folder/build/release ;;
    "file inside")
      mkdir -p build/release/ui && touch build/release/ui/wendescheibe &&
        own build && own build/release && own build/release/ui && foreign build/release/ui/wendescheibe
      expected=$source_folder/build/release ;;
  esac
  chmod -R a+rX build
  if message=$("${as_user[@]}" "$check" build/release 2>&1); then
    fail "no complaint"
  fi
  grep -qxF "The build folder $expected cannot be written by $("${as_user[@]}" id -un)." <<<"$message" ||
    fail "the message does not name $expected: $message"
  command=$(sed -n 's/^Remove it, for example with: sudo //p' <<<"$message")
  [ ${#as_user[@]} -eq 0 ] && chmod -R u+w build
  # As pasted into a shell.
  bash -c "$command" || fail "the command failed: $command"
  [ ! -e "$expected" ] || fail "$expected still there after: $command"
  [ -e "$work/Spiele/keep" ] || fail "a folder beside the source went with: $command"
  "${as_user[@]}" "$check" build/release || fail "still complaining after: $command"
done
echo "build-folder check: all scenarios passed"

#!/usr/bin/env bash
# The build-folder check of the set-up scripts: after a run as another user,
# it names the folder that is in the way by its full path, and doing what it
# says ends the complaint. As root the check runs as the user nobody, and the
# folders belong to root; otherwise they are made unwritable by their modes.
# The check runs from a copy in a folder that every user reaches, wherever
# the clone lies (root's own home is closed to others); /tmp, since a TMPDIR
# of the user's own may be closed too.
set -euo pipefail

work=$(mktemp -d -p /tmp)
tools=$(mktemp -d -p /tmp)
trap 'chmod -R u+w "$work"; rm -rf "$work" "$tools"' EXIT
chmod 755 "$work" "$tools"
check="$tools/check-build-folder.sh"
install -m 755 "$(dirname "$0")/../scripts/check-build-folder.sh" "$check"
cd "$work"

# The checking user's own copy of the source, as it were.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chown 65534:65534 "$work"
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
      expected=$work/build ;;
    "build folder")
      mkdir -p build/release && own build && foreign build/release
      expected=$work/build/release ;;
    "file inside")
      mkdir -p build/release/ui && touch build/release/ui/wendescheibe &&
        own build && own build/release && own build/release/ui && foreign build/release/ui/wendescheibe
      expected=$work/build/release ;;
  esac
  chmod -R a+rX build
  if message=$("${as_user[@]}" "$check" build/release 2>&1); then
    fail "no complaint"
  fi
  grep -qxF "The build folder $expected cannot be written by $("${as_user[@]}" id -un)." <<<"$message" ||
    fail "the message does not name $expected: $message"
  command=$(sed -n 's/^Remove it, for example with: sudo //p' <<<"$message")
  [ "$command" = "rm -rf $expected" ] || fail "suggested: $command"
  [ ${#as_user[@]} -eq 0 ] && chmod -R u+w build
  $command
  "${as_user[@]}" "$check" build/release || fail "still complaining after: $command"
done
echo "build-folder check: all scenarios passed"

#!/usr/bin/env bash
# The set-up scripts' check of line ends, in a clone made with
# core.autocrlf=true before the repository had its .gitattributes: after the
# pull that brings it and the check, the scripts that did not change keep
# CR LF. The check names them, and its command, pasted into a shell, gives
# them LF, after which the check passes; a clone made after .gitattributes
# passes at once.
set -euo pipefail

source_dir=$(realpath "$(dirname "$0")/..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
git_as_author() {
  git -c user.name=Tester -c user.email=tester@example.org "$@"
}

mkdir -p "$work/origin/scripts"
cp "$source_dir/scripts/play.sh" "$work/origin/scripts/"
git -C "$work/origin" init -q
git -C "$work/origin" add .
git_as_author -C "$work/origin" commit -qm "Without .gitattributes"
git -c core.autocrlf=true clone -q "$work/origin" "$work/old"
git -C "$work/old" config core.autocrlf true
# The check came later than the scripts, so the pull brings it with LF.
cp "$source_dir/.gitattributes" "$work/origin/"
cp "$source_dir/scripts/check-line-ends.sh" "$work/origin/scripts/"
git -C "$work/origin" add .
git_as_author -C "$work/origin" commit -qm "With .gitattributes"
git -C "$work/old" pull -q
grep -q $'\r' "$work/old/scripts/play.sh" || fail "the stand-in old clone has no CR LF"

if said=$("$work/old/scripts/check-line-ends.sh" 2>&1); then
  fail "CR LF in the scripts passed the check"
fi
grep -qxF "  scripts/play.sh" <<<"$said" || fail "scripts/play.sh is not named: $said"
command=$(sed -n 's/^  \(git .*\)$/\1/p' <<<"$said")
(cd "$work/old" && bash -c "$command") || fail "the command failed: $command"
if grep -q $'\r' "$work/old/scripts/play.sh"; then fail "CR LF still there after: $command"; fi
"$work/old/scripts/check-line-ends.sh" || fail "still complaining after: $command"

git -c core.autocrlf=true clone -q "$work/origin" "$work/new"
"$work/new/scripts/check-line-ends.sh" || fail "a clone made after .gitattributes was refused"
echo "line ends: all cases passed"

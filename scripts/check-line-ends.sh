#!/usr/bin/env bash
# Stops with the command that mends it where files of the clone end their
# lines in CR LF although .gitattributes gives them LF: a clone made with
# core.autocrlf=true before .gitattributes came keeps CR LF in every file
# that has not changed since, and a script with CR LF does not run
# ("bash\r"). A tree that git does not read, such as an unpacked source
# archive, has LF throughout and is not checked.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v git >/dev/null 2>&1 || exit 0
listing=$(git ls-files --eol 2>/dev/null) || exit 0
# Lines of "i/lf w/crlf attr/text=auto eol=lf", a tab, and the path.
crlf=$(awk -F'\t' '$1 ~ / w\/crlf / && $1 ~ / eol=lf / { print "  " $2 }' <<<"$listing")
[ -z "$crlf" ] && exit 0
cat >&2 <<MESSAGE
These files of the clone end their lines in CR LF, which .gitattributes
does not give them (the clone was made with core.autocrlf=true before
.gitattributes came), and scripts with CR LF do not run:
$crlf
This command checks every file out again with LF; it discards changes that
are not committed, so commit them or set them aside first (git stash -u):
  git rm --cached -r -q . && git reset --hard
MESSAGE
exit 1

#!/usr/bin/env bash
# Checks what the Windows zip holds: in a folder of the zip's own name the
# stripped program, the text files with Windows line ends (the read-me and
# the licence as in the source), the notice naming the Qt source given, and
# the game's source as a zip of its own, without the build folder.
# Usage: check_windows_zip.sh ZIP "QT_SOURCE_PACKAGE VERSION"
set -euo pipefail
zip=$(realpath "$1")
read -r qt_package qt_version <<<"$2"
cd "$(dirname "$0")/.."

fail() {
  echo "FAIL: $*"
  exit 1
}

name=$(basename "$zip" .zip)
version=${name#wendescheibe-}
version=${version%-windows-x86_64}
texts=(README.txt LICENSE.txt NOTICE.txt LGPL-3.txt GPL-3.txt)
expected=$(printf "$name/%s\n" wendescheibe.exe "${texts[@]}" "wendescheibe-$version-source.zip" |
  sort)
diff <(echo "$expected") <(unzip -Z1 "$zip" | sort) || fail "the zip holds other files than these"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
files=$work/$name

for text in "${texts[@]}"; do
  [ -s "$files/$text" ] || fail "$text is empty"
  ! grep -q $'[^\r]$\|^$' "$files/$text" || fail "$text has lines without CR LF"
done
tr -d '\r' <"$files/README.txt" | cmp -s - README.md || fail "README.txt is not README.md"
tr -d '\r' <"$files/LICENSE.txt" | cmp -s - LICENSE || fail "LICENSE.txt is not LICENSE"

grep -q "source package $qt_package, version $qt_version" "$files/NOTICE.txt" ||
  fail "NOTICE.txt does not name the Qt source $qt_package $qt_version"
grep -q "apt-get source $qt_package=$qt_version)" "$files/NOTICE.txt" ||
  fail "NOTICE.txt does not say how to fetch $qt_package $qt_version"
! grep -q '@[A-Za-z0-9_]*@' "$files/NOTICE.txt" || fail "NOTICE.txt has a placeholder left"
grep -q "wendescheibe-$version-source.zip" "$files/NOTICE.txt" ||
  fail "NOTICE.txt does not name the source zip"

sections=$(x86_64-w64-mingw32-objdump -h "$files/wendescheibe.exe")
! grep -q '\.debug_' <<<"$sections" || fail "wendescheibe.exe is not stripped"

sources=$(unzip -Z1 "$files/wendescheibe-$version-source.zip")
grep -qx "wendescheibe-$version/CMakeLists.txt" <<<"$sources" ||
  fail "the source zip holds no wendescheibe-$version/CMakeLists.txt"
! grep -q "^wendescheibe-$version/build/" <<<"$sources" || fail "the source zip holds the build folder"
echo "Windows zip checked: $(basename "$zip")"

#!/usr/bin/env bash
# Checks the arm64 package against the amd64 package of the same commit: its
# architecture is arm64 and its program an aarch64 one; its members, the
# files in them, their modes and owners are the amd64 package's; its
# dependencies are the same packages, each of them installed here for
# arm64, among them the owner of every library the program links and of
# Qt's X11 platform plug-in, which the program loads by name and no linker
# sees; lintian finds nothing in it that it does not find in the amd64 one.
# Usage: check-arm64-package.sh ARM64_DEB AMD64_DEB
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 ARM64_DEB AMD64_DEB" >&2; exit 2; }
deb=$1
amd64_deb=$2
lib=/usr/lib/aarch64-linux-gnu

fail() {
  echo "FAIL: $*"
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

arch=$(dpkg-deb -f "$deb" Architecture)
[ "$arch" = arm64 ] || fail "the package's architecture is '$arch', not arm64"
dpkg-deb -x "$deb" "$work/root"
program="$work/root/usr/games/wendescheibe"
file -b "$program" | grep -q 'ELF 64-bit LSB .*ARM aarch64' ||
  fail "the program is no aarch64 program: $(file -b "$program")"
echo "architecture: arm64, the program $(file -b "$program" | cut -d, -f1-2)"

# Members of the ar archive and of data.tar by mode, owner and name.
members() { ar tv "$1" | awk '{ print $1, $2, $NF }'; }
files() { dpkg-deb -c "$1" | awk '{ print $1, $2, $6 }'; }
diff <(members "$amd64_deb") <(members "$deb") || fail "the archive members differ from the amd64 package's"
diff <(files "$amd64_deb") <(files "$deb") || fail "the files or their modes differ from the amd64 package's"
echo "members, files and modes: those of the amd64 package ($(files "$deb" | wc -l) entries)"

names() { dpkg-deb -f "$1" Depends | tr ',' '\n' | sed 's/(.*)//; s/[[:space:]]//g' | { grep . || true; } | sort -u; }
names "$deb" >"$work/depends"
[ -s "$work/depends" ] || fail "the package depends on nothing"
diff <(names "$amd64_deb") "$work/depends" || fail "the dependencies differ from the amd64 package's"
while read -r name; do
  [ "$(dpkg-query -W -f='${Status}' "$name:arm64" 2>/dev/null)" = "install ok installed" ] ||
    fail "the dependency $name is not installed for arm64, so nothing checked it here"
done <"$work/depends"

# The package that holds a file of arm64's libraries, without ":arm64".
owner() {
  local path package
  for path in "$lib/$1" "/lib/aarch64-linux-gnu/$1"; do
    package=$(dpkg-query -S "$path" 2>/dev/null | sed -n 's/:arm64: .*//p' | head -n 1)
    [ -n "$package" ] && echo "$package" && return 0
  done
  return 0
}
needed=$(aarch64-linux-gnu-readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | grep -v '^ld-linux')
[ -n "$needed" ] || fail "the program links no library at all"
for soname in $needed qt6/plugins/platforms/libqxcb.so; do
  package=$(owner "$soname")
  [ -n "$package" ] || fail "no arm64 package here holds $soname"
  grep -qx "$package" "$work/depends" || fail "$soname comes with $package, which the package does not depend on"
done
echo "dependencies: $(tr '\n' ' ' <"$work/depends")- each one installed for arm64 here;"
echo "  they bring every library the program links and Qt's X11 platform plug-in"

# lintian 2.116 has no option for the architecture: it reads each package as
# the architecture in its control file says.
tags() { lintian --fail-on none --tag-display-limit 0 --display-info "$1" 2>/dev/null | sort; }
tags "$deb" >"$work/tags"
grep '^E: ' "$work/tags" && fail "lintian reports errors"
diff <(tags "$amd64_deb") "$work/tags" || fail "lintian tags the arm64 package otherwise than the amd64 one"
echo "lintian: no errors, and the same $(wc -l <"$work/tags") warnings and notes as for the amd64 package"

#!/usr/bin/env bash
# The Windows Qt prefix's key, with scripts/build-windows-qt.sh run on a copy
# of the scripts against stand-ins for apt, dpkg-query and the MinGW
# compiler, so that no Qt is fetched or built: a build starting shows as the
# stand-in apt's refusal to fetch. The key names the configure options'
# file, not the script: a changed message keeps it, changed options change
# it. A prefix made under an earlier key that windows-qt/earlier-keys
# records is taken, from the warm folder's archive or from the cache, while
# the configure options and the rest of its key are today's; else Qt would
# be built.
set -euo pipefail

source_dir=$(realpath "$(dirname "$0")/..")
work=$(mktemp -d)
[ -d "$work" ] || exit 1
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The scripts of a clone of their own, which the cases change.
clone="$work/clone"
mkdir -p "$clone/scripts" "$clone/cmake" "$work/bin" "$work/warm"
cp -r "$source_dir/scripts/build-windows-qt.sh" "$source_dir/scripts/clean-windows-qt-cache.sh" \
  "$source_dir/scripts/windows-qt" "$clone/scripts/"
cp "$source_dir/cmake/toolchain-mingw64.cmake" "$clone/cmake/"
printf '#!/bin/sh\nexit 0\n' >"$clone/scripts/install-packages.sh"
{
  echo '#!/bin/sh'
  echo 'case "$*" in'
  echo "  *--print-uris*) echo \"'http://deb.invalid/qt6-base_6.4.2+dfsg-10.dsc' qt6-base_6.4.2+dfsg-10.dsc 1 SHA256:0\" ;;"
  echo "  *--download-only*) touch '$work/build-started'; exit 1 ;;"
  echo 'esac'
} >"$work/bin/apt-get"
{
  echo '#!/bin/sh'
  echo "[ \"\$2\" = '-f=\${Version}' ] && { printf '6.4.2+dfsg-10'; exit 0; }"
  echo 'shift 2'
  echo 'for p in "$@"; do echo "package $p 1.0-stand-in"; done'
} >"$work/bin/dpkg-query"
printf '#!/bin/sh\necho 12-posix\n' >"$work/bin/x86_64-w64-mingw32-g++-posix"
chmod +x "$clone/scripts/install-packages.sh" "$work/bin"/*
export PATH="$work/bin:$PATH" QT_WINDOWS_WARM="$work/warm"

earlier=0123456789ab
name="qt-6.4.2-mingw64-static-$earlier"

# Runs the script with an empty cache, or the one given; "built" or the
# prefix it printed goes to $work/result, the key's hash to $work/hash.
run=0
qt() {
  run=$((run + 1))
  export QT_WINDOWS_CACHE="${1:-$work/cache-$run}"
  rm -f "$work/build-started"
  if "$clone/scripts/build-windows-qt.sh" >"$work/out" 2>"$work/said"; then
    tail -n 1 "$work/out" >"$work/result"
  elif [ -f "$work/build-started" ]; then
    echo built >"$work/result"
  else
    fail "the script failed: $(cat "$work/said")"
  fi
  local folders
  folders=$(cd "$QT_WINDOWS_CACHE" && ls -d qt-6.4.2-mingw64-static-* work-* 2>/dev/null || true)
  folders=$(grep -vx "$name" <<<"$folders" | head -n 1)
  echo "${folders##*-}" >"$work/hash"
}

# Writes a complete stand-in prefix of the earlier key into the folder
# given: its .key has the script line where the key text given has the
# configure line.
earlier_prefix() {
  mkdir -p "$1/$name"
  sed 's/^configure .*/script cd640fca08f0f2b2b42c2f3f59e8f8391122c164c36b3f9e145b198a884575cb/' \
    <<<"$2" >"$1/$name/.key"
  echo "qt6-base 6.4.2+dfsg-10" >"$1/$name/wendescheibe-qt-source.txt"
  echo "earlier Qt" >"$1/$name/content"
  touch "$1/$name/.complete"
}
# Packs the stand-in into the warm folder, as a maintainer would.
warm_archive() {
  tar -C "$work/stand-in" -cJf "$work/warm/$name.tar.xz" "$name"
  (cd "$work/warm" && sha256sum "$name.tar.xz" >"$name.tar.xz.sha256")
}

qt
[ "$(cat "$work/result")" = built ] || fail "with nothing prepared, Qt was not to be built"
hash=$(cat "$work/hash")
key_file="$QT_WINDOWS_CACHE/work-$hash/key.txt"
options_hash=$(sha256sum <"$clone/scripts/windows-qt/configure-options" | cut -d' ' -f1)
grep -qx "configure $options_hash" "$key_file" || fail "the key names no configure options: $(cat "$key_file")"
if grep -q '^script ' "$key_file"; then fail "the key still covers the whole script"; fi
key_text=$(cat "$key_file")

# A message of the script changed: the same key.
sed -i 's/asking Debian.s archive for the source version/asking which source/' \
  "$clone/scripts/build-windows-qt.sh"
qt
[ "$(cat "$work/hash")" = "$hash" ] || fail "a changed message changed the key"

# An earlier key's prefix, recorded as built with today's configure options.
earlier_prefix "$work/stand-in" "$key_text"
warm_archive
echo "$earlier $options_hash" >>"$clone/scripts/windows-qt/earlier-keys"

# From the warm folder: unpacked under today's name, nothing built.
qt
prefix="$QT_WINDOWS_CACHE/qt-6.4.2-mingw64-static-$hash"
[ "$(cat "$work/result")" = "$prefix" ] ||
  fail "the earlier archive was not taken: $(cat "$work/result") $(cat "$work/said")"
grep -qx "earlier Qt" "$prefix/content" || fail "the prefix is not the earlier archive's"
[ "$(cat "$prefix/.key")" = "$key_text" ] || fail "the prefix taken does not hold today's key"

# From the cache, with no archive: taken, and the earlier prefix stays as it
# was for clones that use it.
mv "$work/warm" "$work/warm-aside"
mkdir "$work/warm"
cache="$work/cache-with-earlier"
earlier_prefix "$cache" "$key_text"
qt "$cache"
[ "$(cat "$work/result")" = "$cache/qt-6.4.2-mingw64-static-$hash" ] ||
  fail "the earlier prefix in the cache was not taken: $(cat "$work/said")"
grep -qx "earlier Qt" "$cache/qt-6.4.2-mingw64-static-$hash/content" || fail "the prefix is not the earlier one"
grep -q '^script ' "$cache/$name/.key" || fail "the earlier prefix's own key changed"
rm -rf "$work/warm"
mv "$work/warm-aside" "$work/warm"

# The rest of the earlier key differs (another toolchain): Qt is built.
sed -i 's/^toolchain .*/toolchain 0000/' "$work/stand-in/$name/.key"
warm_archive
qt
[ "$(cat "$work/result")" = built ] || fail "an earlier prefix with another toolchain was taken"
earlier_prefix "$work/stand-in" "$key_text"
warm_archive

# Changed configure options: another key, and the earlier archive is no use.
echo "configure_options+=(-no-feature-png)" >>"$clone/scripts/windows-qt/configure-options"
qt
[ "$(cat "$work/hash")" != "$hash" ] || fail "changed configure options kept the key"
[ "$(cat "$work/result")" = built ] || fail "an earlier prefix was taken for other configure options"
echo "Windows Qt key: all cases passed"

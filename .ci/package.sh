#!/usr/bin/env bash
# The Debian package: builds it and the source archive beside it, with their
# checksums in SHA256SUMS, checks the package with Debian's own tools,
# compares it with a plain "cmake --install" to another prefix, and starts
# the program it holds in a real X server. Then builds both again as
# another builder would (.ci/another-builder.sh: another user, umask, time
# zone, locale, path and git settings) and compares them byte for byte.
# "package.sh --artefacts" builds the package, the source and SHA256SUMS
# alone, in this clone.
set -euo pipefail
cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-2}"

# The package, the source beside it and their checksums, in build/release
# of the clone given.
package() {
  (
    cd "$1"
    cmake --preset release >/dev/null
    cmake --build --preset release
    rm -f build/release/wendescheibe_*.deb build/release/wendescheibe-*-source.tar.gz build/release/SHA256SUMS
    (cd build/release && cpack -G DEB)
    cmake --build --preset release --target source_archive
    # For checking a download: sha256sum -c SHA256SUMS (see the README).
    (cd build/release && sha256sum wendescheibe_*.deb wendescheibe-*-source.tar.gz >SHA256SUMS)
  )
}
if [ "${1:-}" = --artefacts ]; then
  package .
  exit 0
fi

scripts/install-packages.sh lintian desktop-file-utils appstream dpkg-dev file
package .
deb=$(ls build/release/wendescheibe_*.deb)

work=$(mktemp -d)
# The other builder's clone, in a folder of its own that it may enter.
elsewhere=$(mktemp -d)
trap 'rm -rf "$work" "$elsewhere"' EXIT
dpkg-deb -x "$deb" "$work/root"
share="$work/root/usr/share"

fail() {
    echo "FAIL: $*"
    exit 1
}

desktop-file-validate "$share/applications/wendescheibe.desktop"
grep -qx 'Exec=/usr/games/wendescheibe' "$share/applications/wendescheibe.desktop" ||
    fail "the menu entry does not start /usr/games/wendescheibe"

# appstreamcli fails on warnings too; only errors count here (the id is a
# plain name on purpose, so it warns that it is not a reversed domain name).
appstreamcli validate --no-net "$share/metainfo/wendescheibe.metainfo.xml" | tee "$work/appstream.txt" || true
grep -q '^E:' "$work/appstream.txt" && fail "appstreamcli reports errors"

lintian --fail-on error --tag-display-limit 0 "$deb"

for size in 16 22 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/wendescheibe.png"
    file "$png" | grep -q "PNG image data, $size x $size" || fail "icon $png"
done
grep -q '<svg' "$share/icons/hicolor/scalable/apps/wendescheibe.svg" || fail "no SVG icon"
zcat "$share/man/man6/wendescheibe.6.gz" | grep -q '^\.TH WENDESCHEIBE 6' || fail "no manual page"

# "cmake --install" to another prefix installs the same files.
cmake --install build/release --prefix "$work/prefix" >/dev/null
diff <(cd "$work/root/usr" && find . -type f | sort) <(cd "$work/prefix" && find . -type f | sort) ||
    fail "cmake --install and the package hold different files"
grep -qx "Exec=$work/prefix/games/wendescheibe" "$work/prefix/share/applications/wendescheibe.desktop" ||
    fail "the menu entry of a prefix install does not name its program"

tests/smoke_xvfb.sh "$work/root/usr/games/wendescheibe"

echo "== The package again, by another builder"
start=$SECONDS
second="$elsewhere/another builder"
# No ccache, which would hand back the first build's objects instead of
# showing that the compiler makes the same ones.
(
  unset CMAKE_CXX_COMPILER_LAUNCHER
  export CCACHE_DISABLE=1
  .ci/another-builder.sh "$second" .ci/package.sh --artefacts >/dev/null
)
echo "== Second package build: $((SECONDS - start)) s"
.ci/compare-artefacts.sh build/release "$second/build/release" "$(basename "$deb")" \
  "$(basename "$(ls build/release/wendescheibe-*-source.tar.gz)")" SHA256SUMS
echo "package: all checks passed"

#!/usr/bin/env bash
# Builds the static Qt for MinGW-w64 that the Windows program links against,
# from Debian's own source of Qt's base module, and installs it into a cache
# folder outside the clone. Prints the install prefix as its last line.
#
# The prefix's name holds Qt's version and a key over everything that
# changes the result: Debian's exact source version, the configure options
# (windows-qt/configure-options), the toolchain file, the MinGW compiler's
# and the host Qt tools' package versions, and the patches. The rest of
# this script, its messages and clean-up, is not part of it. A run that
# finds a prefix for the key does nothing more but note its use. A prefix
# made while the key covered the whole script is taken under the new name
# where windows-qt/earlier-keys records that it was built with today's
# configure options and the rest of its key is today's. Other keys'
# prefixes and work folders may be another clone's, with another version of
# this script: they go only once unused for QT_WINDOWS_KEEP_DAYS days (14)
# and while no build uses them (scripts/clean-windows-qt-cache.sh). One run
# at a time works in the cache folder; a second one waits for the first.
#
# An interrupted build continues on the next run: the work folder keeps the
# fetched source, the patched tree and the configured build folder, each
# step marked once done, and Ninja goes on where it stopped.
#
# Where the warm folder (QT_WINDOWS_WARM, by default shared/windows-qt
# beside the clone) holds <prefix name>.tar.xz with its .sha256, the prefix
# is unpacked from there instead of built. "--archive DIR" packs the prefix
# (building it first if need be) into DIR in that form and prints the
# archive's path instead.
#
# The source comes through apt with a private list of Debian's deb-src
# entries made from the system's own deb entries: no root needed, nothing
# under /etc/apt changed.
#
# QT_WINDOWS_CACHE changes the cache folder; VERBOSE=1 shows the tools' own
# output instead of a line per step.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

version=6.4.2
patches="$here/windows-qt-patches"
options_file="$here/windows-qt/configure-options"
earlier_keys="$here/windows-qt/earlier-keys"
toolchain="$here/../cmake/toolchain-mingw64.cmake"
cache="${QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wendescheibe}"
warm=$(realpath -m "${QT_WINDOWS_WARM:-$here/../../shared/windows-qt}")
shopt -s nullglob

archive_to=
case "${1:-}" in
  "") ;;
  --archive)
    [ $# -eq 2 ] || { echo "usage: $0 [--archive DIR]" >&2; exit 2; }
    archive_to=$(realpath -m "$2")
    ;;
  *) echo "usage: $0 [--archive DIR]" >&2; exit 2 ;;
esac

step() { echo "== Windows Qt: $*" >&2; }
die() { echo "Windows Qt: $*" >&2; exit 1; }
quiet() {
  if [ "${VERBOSE:-0}" = 1 ]; then "$@" >&2; else
    local log
    log=$(mktemp)
    "$@" >"$log" 2>&1 || { tail -n 60 "$log" >&2; rm -f "$log"; return 1; }
    rm -f "$log"
  fi
}

# Says nothing unless something is missing.
"$here/install-packages.sh" g++-mingw-w64-x86-64-posix dpkg-dev cmake ninja-build \
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n xz-utils >&2

mkdir -p "$cache"
exec 9>"$cache/.lock"
if ! flock -n 9; then
  step "another run is working in $cache; waiting for it"
  flock 9
fi

# apt with lists, cache and sources of its own under the cache folder. The
# hooks the system runs after an update concern its own lists, not these.
apt_dir="$cache/apt"
private_apt() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  rm -f "$apt_dir/sources.list.d"/*
  : >"$apt_dir/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
  fi
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      >"$apt_dir/sources.list.d/debian.sources"
  fi
  grep -qs . "$apt_dir/sources.list" "$apt_dir/sources.list.d"/* ||
    die "found no Debian archive in /etc/apt/sources.list or /etc/apt/sources.list.d/debian.sources"
  cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
#clear APT::Update::Pre-Invoke;
#clear APT::Update::Post-Invoke;
#clear APT::Update::Post-Invoke-Success;
EOF
  # As root apt hands downloads to the user _apt, who may not enter a
  # private cache folder such as /root/.cache.
  if [ "$(id -u)" -eq 0 ]; then echo 'APT::Sandbox::User "root";' >>"$apt_dir/apt.conf"; fi
}
apt_private() { apt-get -c "$apt_dir/apt.conf" "$@"; }

step "asking Debian's archive for the source version of qt6-base"
private_apt
quiet apt_private update ||
  step "could not refresh the source lists; the last ones fetched are used"
# The version apt-get source takes: the newest of the system's archives.
src_version=$(apt_private source --print-uris qt6-base 2>/dev/null |
  sed -n "s/^'[^']*' qt6-base_\([^ ]*\)\.dsc .*/\1/p")
[ -n "$src_version" ] || die "Debian's archive names no source of qt6-base"
case "$src_version" in
  "$version"+*) ;;
  *) die "Debian's qt6-base is $src_version, not $version; update this script" ;;
esac
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
case "$host_qt" in
  "$version"+*) ;;
  *) die "the host's Qt tools are $host_qt; building Qt $version needs the same version" ;;
esac

# Paths stay out of the key, so that every clone finds the same prefix.
key() {
  echo "source qt6-base $src_version"
  dpkg-query -W -f='package ${Package} ${Version}\n' \
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev qt6-base-dev-tools
  echo "g++ $(x86_64-w64-mingw32-g++-posix -dumpfullversion)"
  echo "configure $configure_hash"
  echo "toolchain $(sha256sum <"$toolchain" | cut -d' ' -f1)"
  local p
  for p in "$patches"/*.patch; do
    echo "patch $(basename "$p") $(sha256sum <"$p" | cut -d' ' -f1)"
  done
}
configure_hash=$(sha256sum <"$options_file" | cut -d' ' -f1)
key_text=$(key)
hash=$(echo "$key_text" | sha256sum | cut -c1-12)
prefix="$cache/qt-$version-mingw64-static-$hash"
name=$(basename "$prefix")
work="$cache/work-$hash"

# Checks the warm folder's archive of the prefix NAME. A wrong checksum
# stops the run: the archive is broken or not the one its maintainer made,
# and a silent 40-minute build instead would hide that.
check_archive() {
  local archive="$warm/$1.tar.xz" want have
  [ -f "$archive.sha256" ] || die "$archive has no $1.tar.xz.sha256 beside it"
  want=$(cut -d' ' -f1 "$archive.sha256")
  have=$(sha256sum "$archive" | cut -d' ' -f1)
  [ "$want" = "$have" ] ||
    die "$archive does not match its checksum ($1.tar.xz.sha256); replace both or remove them"
}

# Unpacks the prefix NAME (by default this key's) from the warm folder's
# checked archive into this key's prefix.
warm_start() {
  local from=${1:-$name} archive unpack
  archive="$warm/$from.tar.xz"
  check_archive "$from"
  step "unpacking $archive"
  unpack="$cache/unpack-$hash"
  rm -rf "$unpack"
  mkdir "$unpack"
  tar -C "$unpack" -xJf "$archive"
  if [ ! -f "$unpack/$from/.complete" ] ||
    ! grep -qsx "qt6-base $src_version" "$unpack/$from/wendescheibe-qt-source.txt"; then
    die "$archive holds no complete $from"
  fi
  rm -rf "$prefix"
  mv "$unpack/$from" "$prefix"
  rm -rf "$unpack"
}

# Whether the earlier key text in the file given, whose script line stood
# for the configure options, equals this key in all other lines.
earlier_key_fits() {
  [ "$(grep -v '^script ' "$1")" = "$(grep -v '^configure ' <<<"$key_text")" ]
}

# Takes an earlier key's prefix, from the cache or the warm folder, that
# windows-qt/earlier-keys records as built with these configure options,
# as this key's prefix; fails where there is none.
adopt_earlier() {
  local earlier options_hash from found unpack
  while read -r earlier options_hash; do
    case "$earlier" in '' | '#'*) continue ;; esac
    [ "$options_hash" = "$configure_hash" ] || continue
    from="qt-$version-mingw64-static-$earlier"
    found=$(mktemp)
    if [ -f "$cache/$from/.complete" ] && earlier_key_fits "$cache/$from/.key"; then
      rm -f "$found"
      step "taking $from, made with the same configure options, as $name"
      # Hard links where the file system allows: the earlier prefix stays
      # for clones with the earlier script, and its stamp stays its own.
      unpack="$cache/unpack-$hash"
      rm -rf "$unpack"
      cp -al "$cache/$from" "$unpack" 2>/dev/null || { rm -rf "$unpack" && cp -a "$cache/$from" "$unpack"; }
      rm -f "$unpack/.last-used" "$unpack/.key"
      rm -rf "$prefix"
      mv "$unpack" "$prefix"
    elif [ -f "$warm/$from.tar.xz" ] && check_archive "$from" &&
      tar -xJOf "$warm/$from.tar.xz" "$from/.key" >"$found" 2>/dev/null &&
      earlier_key_fits "$found"; then
      rm -f "$found"
      warm_start "$from"
      rm -f "$prefix/.key"
    else
      rm -f "$found"
      continue
    fi
    echo "$key_text" >"$prefix/.key"
    return 0
  done <"$earlier_keys"
  return 1
}

# Each step is marked done in the work folder; one not marked is redone
# from its start, and so are the steps after it.
steps=(fetch unpack configure)
done_step() { [ -f "$work/.done-$1" ]; }
begin() {
  local s later=
  for s in "${steps[@]}"; do
    [ "$s" = "$1" ] && later=1
    [ -n "$later" ] && rm -f "$work/.done-$s"
  done
  return 0
}
finish() { touch "$work/.done-$1"; }

build() {
  mkdir -p "$work"
  touch "$work/.last-used"
  echo "$key_text" >"$work/key.txt"
  trap 'step "stopped; the next run continues from $work"' EXIT

  if ! done_step fetch; then
    begin fetch
    step "fetching Debian's source of qt6-base $src_version"
    rm -rf "$work/fetch"
    mkdir "$work/fetch"
    (cd "$work/fetch" && quiet apt_private source --download-only "qt6-base=$src_version")
    finish fetch
  fi

  local src="$work/src" p
  if ! done_step unpack; then
    begin unpack
    step "unpacking the source"
    rm -rf "$src"
    quiet dpkg-source --skip-patches -x "$work/fetch/qt6-base_$src_version.dsc" "$src"
    # Debian's security and upstream fixes apply; the block it marks as
    # Debian specific concerns its own Linux packaging and is left out.
    awk '/^# Debian specific/ { skip = 1; next } /^$/ { skip = 0 }
         !skip && !/^#/ && NF { print $1 }' "$src/debian/patches/series" |
      while read -r p; do
        step "applying Debian's $p"
        patch -d "$src" -p1 --forward --quiet <"$src/debian/patches/$p"
      done
    for p in "$patches"/*.patch; do
      step "applying $(basename "$p")"
      patch -d "$src" -p1 --forward --quiet <"$p"
    done
    finish unpack
  fi

  if ! done_step configure; then
    begin configure
    step "configuring (about a minute)"
    rm -rf "$work/build"
    mkdir "$work/build"
    local features_off configure_options cmake_options feature
    # shellcheck source=windows-qt/configure-options disable=SC2034
    source "$options_file"
    (cd "$work/build" && quiet "$src/configure" -prefix "$prefix" "${configure_options[@]}" \
      -- "${cmake_options[@]}")
    finish configure
  fi

  if [ -s "$work/build/.ninja_log" ]; then
    step "continuing the interrupted build"
  else
    step "building (about 40 minutes on 2 cores)"
  fi
  quiet cmake --build "$work/build" --parallel 2
  step "installing into $prefix"
  rm -rf "$prefix"
  quiet cmake --install "$work/build"
  echo "qt6-base $src_version" >"$prefix/wendescheibe-qt-source.txt"
  echo "$key_text" >"$prefix/.key"
  touch "$prefix/.complete"
  trap - EXIT
  rm -rf "$work"
}

make_archive() {
  local out="$archive_to/$name.tar.xz"
  step "packing $out"
  mkdir -p "$archive_to"
  tar -C "$cache" --sort=name --owner=0 --group=0 --numeric-owner \
    --exclude="$name/.last-used" -cf - "$name" |
    xz -T2 -6 >"$out.part"
  mv "$out.part" "$out"
  (cd "$archive_to" && sha256sum "$name.tar.xz" >"$name.tar.xz.sha256")
  echo "$out"
}

if [ ! -f "$prefix/.complete" ]; then
  if [ -f "$warm/$name.tar.xz" ]; then
    warm_start
  elif ! adopt_earlier; then
    build
  fi
fi
# The game's build locks this stamp while it uses the prefix.
touch "$prefix/.last-used"
"$here/clean-windows-qt-cache.sh" "$cache" "$prefix"
if [ -n "$archive_to" ]; then
  make_archive
else
  echo "$prefix"
fi

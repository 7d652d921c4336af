#!/usr/bin/env bash
# Adds deb-src entries for the archives the system already installs from,
# unless there are some, so that apt-get source finds Debian's sources.
set -euo pipefail

if grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  exit 0
fi
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

list=/etc/apt/sources.list.d/wendescheibe-deb-src.sources
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
    "${as_root[@]}" tee "$list" >/dev/null
else
  grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
    "${as_root[@]}" tee "${list%.sources}.list" >/dev/null
fi
echo "Added Debian source entries ($list)"
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq

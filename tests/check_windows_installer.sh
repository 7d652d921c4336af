#!/usr/bin/env bash
# Checks the Windows installer under Wine, in a fresh prefix in a real X
# server (Xvfb): installs silently per user, then for all users, then per
# user into a folder chosen with /D=. Each time it checks the installed
# files against the zip's, the uninstall entry's fields, the Start menu
# entry's target and icon, starts the program from that entry and waits for
# its window "Wendescheibe", installs again over it (one entry stays), and
# uninstalls silently: nothing of the program may be left in the prefix's
# files or registry.
# Usage: check_windows_installer.sh SETUP_EXE ZIP
set -euo pipefail
setup=$(realpath "$1")
zip=$(realpath "$2")
if [ -z "${INSTALLER_IN_XVFB:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" env INSTALLER_IN_XVFB=1 "$0" "$setup" "$zip"
fi
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
# Wine's menu builder would write .desktop files and icons into the home
# folder for every shortcut; the prefix is the test's alone.
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($scope): $*"
  exit 1
}
scope=setup

mkdir "$work/zip"
unzip -q -j "$zip" -d "$work/zip"
"$wine" wineboot -i >"$work/wineboot.log" 2>&1
"$wineserver" -w

unix_path() { "$wine" winepath -u "$1" 2>/dev/null; }
key_path='Software\Microsoft\Windows\CurrentVersion\Uninstall\Wendescheibe'

# The value of one field of the uninstall entry, as "TYPE VALUE".
field() {
  "$wine" reg query "$root\\$key_path" /v "$1" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$1 \{4\}\(REG_[A-Z_]*\) \{4\}\(.*\)$/\1 \2/p"
}

# Every key of the program's under both roots: there must be one.
count_entries() {
  local r
  for r in HKCU HKLM; do
    "$wine" reg query "$r\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" 2>/dev/null |
      tr -d '\r' | grep -ci '\\Wendescheibe$' || true
  done | awk '{ n += $1 } END { print n }'
}

run() {
  "$wine" "$@" >>"$work/wine.log" 2>&1 || fail "$* ended with $?"
  # The uninstaller copies itself away and returns at once; this waits for
  # every program in the prefix to end.
  "$wineserver" -w
}

check_files() { # unix folder
  local expected
  expected=$( (ls "$work/zip" && echo Deinstallieren.exe) | sort)
  diff <(echo "$expected") <(ls "$1" | sort) || fail "the installed folder holds other files"
  for f in "$work/zip"/*; do
    cmp -s "$f" "$1/$(basename "$f")" || fail "$(basename "$f") differs from the zip's"
  done
}

check_entry() { # windows folder, unix folder
  local exe="$1\\wendescheibe.exe" uninstaller="\"$1\\Deinstallieren.exe\"" kib
  [ "$(field DisplayName)" = "REG_SZ Wendescheibe" ] || fail "DisplayName is '$(field DisplayName)'"
  [ "$(field DisplayVersion)" = "REG_SZ $version" ] || fail "DisplayVersion is '$(field DisplayVersion)'"
  [ "$(field Publisher)" = "REG_SZ The Wendescheibe developers" ] || fail "Publisher is '$(field Publisher)'"
  [ "$(field DisplayIcon)" = "REG_SZ $exe,0" ] || fail "DisplayIcon is '$(field DisplayIcon)'"
  [ "$(field InstallLocation)" = "REG_SZ $1" ] || fail "InstallLocation is '$(field InstallLocation)'"
  [ "$(field UninstallString)" = "REG_SZ $uninstaller$argument" ] ||
    fail "UninstallString is '$(field UninstallString)'"
  [ "$(field QuietUninstallString)" = "REG_SZ $uninstaller /S$argument" ] ||
    fail "QuietUninstallString is '$(field QuietUninstallString)'"
  [ "$(field NoModify)" = "REG_DWORD 0x1" ] || fail "NoModify is '$(field NoModify)'"
  [ "$(field NoRepair)" = "REG_DWORD 0x1" ] || fail "NoRepair is '$(field NoRepair)'"
  # The files' sizes together, in whole KiB.
  kib=$(find "$2" -type f -printf '%s\n' | awk '{ b += $1 } END { print int(b / 1024) }')
  [ "$(field EstimatedSize)" = "REG_DWORD $(printf '0x%x' "$kib")" ] ||
    fail "EstimatedSize is '$(field EstimatedSize)', not $kib KiB"
}

check_shortcut() { # windows folder
  local exe="$1\\wendescheibe.exe"
  [ -f "$shortcut" ] || fail "no Start menu entry $shortcut"
  mapfile -t link < <(python3 "$here/shell_link.py" "$shortcut")
  [ "${link[0]}" = "$exe" ] || fail "the Start menu entry starts '${link[0]}'"
  [ "${link[1]}" = "$exe" ] || fail "the Start menu entry's icon is in '${link[1]}'"
  [ "${link[2]}" = 0 ] || fail "the Start menu entry shows icon ${link[2]}"
}

# Starts the program as the Start menu does and waits for its window.
check_start() {
  "$wine" start "$("$wine" winepath -w "$shortcut" 2>/dev/null | tr -d '\r')" >>"$work/wine.log" 2>&1 ||
    fail "the Start menu entry could not be opened"
  timeout 60 xdotool search --sync --onlyvisible --name '^Wendescheibe$' >/dev/null ||
    fail "no window 'Wendescheibe' from the Start menu entry"
  "$wineserver" -k
  "$wineserver" -w
}

check_nothing_left() {
  local left
  [ "$(count_entries)" = 0 ] || fail "an uninstall entry is left"
  left=$(find "$WINEPREFIX/drive_c" -iname '*wendescheibe*' -o -iname 'Deinstallieren.exe')
  [ -z "$left" ] || fail "left after uninstalling: $left"
  left=$(grep -il wendescheibe "$WINEPREFIX"/*.reg || true)
  [ -z "$left" ] || fail "the registry still names the program: $(grep -i wendescheibe "$WINEPREFIX"/*.reg)"
}

version=$(basename "$setup" -windows-x86_64-setup.exe)
version=${version#wendescheibe-}

# scope, registry root, extra installer arguments, expected folder
rounds=(
  "per user|HKCU||%LOCALAPPDATA%\\Programs\\Wendescheibe"
  "all users|HKLM|/AllUsers|%ProgramFiles%\\Wendescheibe"
  "per user, /D=|HKCU|/D=C:\\Spiele\\Wendescheibe|C:\\Spiele\\Wendescheibe"
)
for round in "${rounds[@]}"; do
  IFS='|' read -r scope root options folder <<<"$round"
  argument=
  [ "$options" = /AllUsers ] && argument=" /AllUsers"
  folder=$("$wine" cmd /c echo "$folder" 2>/dev/null | tr -d '\r')
  if [ "$root" = HKLM ]; then menu='%ProgramData%'; else menu='%AppData%'; fi
  shortcut=$(unix_path "$("$wine" cmd /c echo "$menu" 2>/dev/null | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs\\Wendescheibe.lnk")
  echo "== The installer, $scope: $folder"

  run "$setup" /S $options
  dir=$(unix_path "$folder")
  check_files "$dir"
  check_entry "$folder" "$dir"
  check_shortcut "$folder"
  check_start

  # Again over it: still one entry, the same files.
  run "$setup" /S $options
  [ "$(count_entries)" = 1 ] || fail "$(count_entries) uninstall entries after installing again"
  check_files "$dir"
  check_entry "$folder" "$dir"

  # As a package manager uninstalls: by the entry's QuietUninstallString.
  quiet=$(field QuietUninstallString)
  quiet=${quiet#REG_SZ \"}
  uninstaller=${quiet%%\"*}
  run "$uninstaller" ${quiet#*\" }
  check_nothing_left
done
echo "Windows installer checked: $(basename "$setup")"

#!/usr/bin/env bash
# Checks the Windows installer under Wine, in a fresh prefix in a real X
# server (Xvfb). First the folders it must refuse: one of a user's that is
# not empty, even where it is named Wendescheibe; nothing may be written.
# Then it installs silently per user, for all users, into a folder chosen
# with /D= and into a user's folder holding files of the user's own. Each
# time it checks the installed files against the zip's, the uninstall
# entry's fields (its size that of the installed files alone), the Start
# menu entry's target and icon, starts the program from that entry and
# waits for its window "Wendescheibe"; while the game runs, installing again
# and uninstalling must change nothing and end with an error. Then it
# installs again over it (one entry stays) and uninstalls silently, by the
# entry or by the uninstaller alone: nothing of the program may be left in
# the prefix's files or registry, and the user's files stay as they were.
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

# The uninstall entry as reg prints it, read once: each start of Wine's
# reg takes a second or more.
# Empty where there is no entry.
read_entry() { entry=$("$wine" reg query "$root\\$key_path" 2>/dev/null | tr -d '\r' || true); }
# The value of one field of the entry read last, as "TYPE VALUE".
field() {
  sed -n "s/^ *$1 \{4\}\(REG_[A-Z_]*\) \{4\}\(.*\)$/\1 \2/p" <<<"$entry"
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

# Ends the run with a failure unless the command ends with the exit code
# given; it must not start anything that outlives it.
run_refused() { # exit code, command...
  local expected=$1 code=0
  shift
  "$wine" "$@" >>"$work/wine.log" 2>&1 || code=$?
  [ "$code" = "$expected" ] || fail "$* ended with $code, not with $expected"
}

# The installed files: the zip's and the uninstaller.
installed_names() { (ls "$work/zip" && echo Deinstallieren.exe) | sort; }

check_files() { # unix folder, names of a user's files in it as well
  local folder=$1
  shift
  diff <({ installed_names && [ $# = 0 ] || printf '%s\n' "$@"; } | sort) <(ls "$folder" | sort) ||
    fail "the installed folder holds other files"
  for f in "$work/zip"/*; do
    cmp -s "$f" "$folder/$(basename "$f")" || fail "$(basename "$f") differs from the zip's"
  done
}

# A user's own files: written once, with the checksums kept, and checked.
user_files=(README.txt LICENSE.txt foto.jpg)
write_user_files() { # unix folder
  mkdir -p "$1"
  echo "Meine eigene Liesmich-Datei" >"$1/README.txt"
  echo "Meine eigene Lizenz" >"$1/LICENSE.txt"
  head -c 300000 /dev/urandom >"$1/foto.jpg"
  (cd "$1" && sha256sum "${user_files[@]}") >"$work/user-files.sha256"
}
check_user_files() { # unix folder, names of further entries expected
  local folder=$1
  shift
  (cd "$folder" && sha256sum --quiet -c "$work/user-files.sha256") >/dev/null ||
    fail "a file of the user's in $folder was changed"
  diff <(printf '%s\n' "${user_files[@]}" "$@" | sort) <(ls "$folder" | sort) ||
    fail "$folder holds other files than the user's"
}

check_entry() { # windows folder, unix folder
  local exe="$1\\wendescheibe.exe" uninstaller="\"$1\\Deinstallieren.exe\"" kib
  read_entry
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
  # The installed files' sizes together, in whole KiB; not what else the
  # folder holds.
  kib=$(installed_names | (cd "$2" && xargs stat -c %s) | awk '{ b += $1 } END { print int(b / 1024) }')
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

# While the game runs, installing again and uninstalling stop with an
# error and leave the files, the entry and the shortcut as they were. The
# uninstaller runs in its folder (_?=), as installing again starts it:
# started plainly, it copies itself away and returns 0 before it has
# decided anything.
check_while_running() { # windows folder, unix folder
  run_refused 32 "$setup" /S $options
  # _?= takes the rest of the command line unquoted, where Wine would quote
  # an argument with a space: a batch file passes the line as written.
  printf '@"%s\\Deinstallieren.exe" /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$1" "$1" \
    >"$WINEPREFIX/drive_c/pruefung.bat"
  run_refused 32 cmd /c 'C:\pruefung.bat'
  rm "$WINEPREFIX/drive_c/pruefung.bat"
  [ "$(count_entries)" = 1 ] || fail "$(count_entries) uninstall entries while the game runs"
  check_files "$2"
  check_entry "$1" "$2"
  check_shortcut "$1"
}

# Starts the program as the Start menu does and waits for its window; then,
# with the game running, the checks above.
check_start() { # windows folder, unix folder
  "$wine" start "$("$wine" winepath -w "$shortcut" 2>/dev/null | tr -d '\r')" >>"$work/wine.log" 2>&1 ||
    fail "the Start menu entry could not be opened"
  timeout 60 xdotool search --sync --onlyvisible --name '^Wendescheibe$' >/dev/null ||
    fail "no window 'Wendescheibe' from the Start menu entry"
  check_while_running "$1" "$2"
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
start_menu() { # HKCU or HKLM
  local menu='%AppData%'
  [ "$1" = HKLM ] && menu='%ProgramData%'
  unix_path "$("$wine" cmd /c echo "$menu" 2>/dev/null | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs\\Wendescheibe.lnk"
}

# A user's folder that is not empty is refused, silently with exit code 145
# (ERROR_DIR_NOT_EMPTY), before anything is written: the folder chosen, or
# the Wendescheibe folder that the installer would put into it.
# folder chosen with /D=, the user's folder that is not empty
refusals=(
  "C:\\Fremd\\Wendescheibe|C:\\Fremd\\Wendescheibe"
  "C:\\Fremd|C:\\Fremd\\Wendescheibe"
)
for refusal in "${refusals[@]}"; do
  IFS='|' read -r chosen busy <<<"$refusal"
  scope="refused, /D=$chosen"
  echo "== The installer, $scope"
  write_user_files "$(unix_path "$busy")"
  run_refused 145 "$setup" /S "/D=$chosen"
  check_user_files "$(unix_path "$busy")"
  [ "$(count_entries)" = 0 ] || fail "an uninstall entry was written"
  [ ! -e "$(start_menu HKCU)" ] || fail "a Start menu entry was written"
  rm -r "$(unix_path C:\\Fremd)"
done

# scope, registry root, extra installer arguments, expected folder, a
# user's folder with the user's files in it already, how it is uninstalled
# (by the entry's QuietUninstallString, or by the uninstaller with /S alone
# as Explorer may start it), a file of the user's put into the game's folder
# before installing again
rounds=(
  "per user|HKCU||%LOCALAPPDATA%\\Programs\\Wendescheibe||entry|bildschirmfoto.png"
  "all users|HKLM|/AllUsers|%ProgramFiles%\\Wendescheibe||plain|"
  "per user, /D=|HKCU|/D=C:\\Spiele\\Wendescheibe|C:\\Spiele\\Wendescheibe||entry|"
  "per user, /D= a user's folder|HKCU|/D=C:\\Daten|C:\\Daten\\Wendescheibe|C:\\Daten|entry|"
)
for round in "${rounds[@]}"; do
  IFS='|' read -r scope root options folder users_folder uninstall_by added <<<"$round"
  argument=
  [ "$options" = /AllUsers ] && argument=" /AllUsers"
  folder=$("$wine" cmd /c echo "$folder" 2>/dev/null | tr -d '\r')
  shortcut=$(start_menu "$root")
  echo "== The installer, $scope: $folder"
  users_dir=
  if [ -n "$users_folder" ]; then
    users_dir=$(unix_path "$users_folder")
    write_user_files "$users_dir"
  fi

  run "$setup" /S $options
  dir=$(unix_path "$folder")
  check_files "$dir"
  check_entry "$folder" "$dir"
  check_shortcut "$folder"
  [ -z "$users_dir" ] || check_user_files "$users_dir" Wendescheibe
  check_start "$folder" "$dir"

  # Again over it: still one entry, the same files; a file of the user's in
  # the game's folder neither counts nor goes.
  [ -z "$added" ] || head -c 65536 /dev/urandom >"$dir/$added"
  run "$setup" /S $options
  [ "$(count_entries)" = 1 ] || fail "$(count_entries) uninstall entries after installing again"
  check_files "$dir" $added
  check_entry "$folder" "$dir"

  if [ "$uninstall_by" = entry ]; then
    # As a package manager uninstalls: by the entry's QuietUninstallString.
    read_entry
    quiet=$(field QuietUninstallString)
    quiet=${quiet#REG_SZ \"}
    uninstaller=${quiet%%\"*}
    run "$uninstaller" ${quiet#*\" }
  else
    run "$folder\\Deinstallieren.exe" /S
  fi
  if [ -n "$added" ]; then
    [ "$(ls "$dir")" = "$added" ] || fail "the game's folder holds '$(ls "$dir")', not only $added"
    rm -r "$dir"
  fi
  if [ -n "$users_dir" ]; then
    check_user_files "$users_dir"
    rm -r "$users_dir"
  fi
  check_nothing_left
done
# With its window: a folder typed into the folder page gets the game's
# folder appended as "Durchsuchen" does it, and the user's files beside it
# stay. The keys queue up in the X server until each page takes them; the
# installation is done when the entry has its size.
scope="per user, the folder page"
root=HKCU argument='' folder='C:\Daten\Wendescheibe'
echo "== The installer, $scope: $folder"
users_dir=$(unix_path 'C:\Daten')
write_user_files "$users_dir"
"$wine" "$setup" >>"$work/wine.log" 2>&1 &
timeout 60 xdotool search --sync --onlyvisible --name 'Wendescheibe' >/dev/null ||
  fail "no installer window"
xdotool key Return ctrl+a
xdotool type 'C:\Daten'
xdotool key Return
for _ in $(seq 60); do
  read_entry
  [ -z "$(field EstimatedSize)" ] || break
done
"$wineserver" -k
"$wineserver" -w
dir=$(unix_path "$folder")
check_user_files "$users_dir" Wendescheibe
check_files "$dir"
check_entry "$folder" "$dir"
run "$dir/Deinstallieren.exe" /S
check_user_files "$users_dir"
rm -r "$users_dir"
check_nothing_left
echo "Windows installer checked: $(basename "$setup")"

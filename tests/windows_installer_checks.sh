# The steps and checks of check_windows_installer.sh: running the installer
# and the uninstaller under Wine, and comparing the installed files, the
# uninstall entry, the Start menu entry and the C: drive with what they
# must be. Sourced by it, not run; it sets wine, wineserver, work, root,
# argument, shortcut, setup, options and version.
# shellcheck shell=bash disable=SC2154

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
# given; it must not start anything that outlives it. Wine hands on the
# exit code's low byte alone, as Linux keeps it: 267 arrives as 11.
run_refused() { # exit code, command...
  local expected=$1 code=0
  shift
  "$wine" "$@" >>"$work/wine.log" 2>&1 || code=$?
  [ "$code" = $((expected % 256)) ] || fail "$* ended with $code, not with $expected ($((expected % 256)))"
}

# Runs a command line as written, as a package manager runs the entry's
# commands, and ends the run with a failure unless it ends with the exit
# code given. _?= takes the rest of the line unquoted, where Wine would
# quote an argument with a space: a batch file passes the line as it is.
run_line() { # exit code, command line
  printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$2" >"$WINEPREFIX/drive_c/befehl.bat"
  run_refused "$1" cmd /c 'C:\befehl.bat'
  rm "$WINEPREFIX/drive_c/befehl.bat"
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
  # _?= keeps the uninstaller in its folder, so that its exit code is the
  # result.
  [ "$(field UninstallString)" = "REG_SZ $uninstaller$argument _?=$1" ] ||
    fail "UninstallString is '$(field UninstallString)'"
  [ "$(field QuietUninstallString)" = "REG_SZ $uninstaller /S$argument _?=$1" ] ||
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

# The entry's QuietUninstallString.
quiet_line() {
  read_entry
  field QuietUninstallString | sed 's/^REG_SZ //'
}

# While the game runs, installing again and the entry's
# QuietUninstallString stop with an error and leave the files, the entry
# and the shortcut as they were.
check_while_running() { # windows folder, unix folder
  run_refused 32 "$setup" /S $options
  run_line 32 "$(quiet_line)"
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

# The folder installed into and those made above it are gone with the
# uninstaller; started afresh, Wine does what Windows does on a restart and
# removes the files marked for it, the uninstaller's temporary copy; then
# C: holds what it held before installing.
check_nothing_left() { # unix folder installed into
  local left
  [ ! -e "$1" ] || fail "$1 is left after uninstalling: $(ls "$1")"
  [ "$(count_entries)" = 0 ] || fail "an uninstall entry is left"
  "$wineserver" -k
  "$wineserver" -w
  "$wine" cmd /c exit >/dev/null 2>&1
  "$wineserver" -w
  left=$(diff "$work/drive_c.before" <(drive_c_tree)) || fail "C: differs after uninstalling: $left"
  left=$(grep -il wendescheibe "$WINEPREFIX"/*.reg || true)
  [ -z "$left" ] || fail "the registry still names the program: $(grep -i wendescheibe "$WINEPREFIX"/*.reg)"
}

start_menu() { # HKCU or HKLM
  local menu='%AppData%'
  [ "$1" = HKLM ] && menu='%ProgramData%'
  unix_path "$("$wine" cmd /c echo "$menu" 2>/dev/null | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs\\Wendescheibe.lnk"
}

#!/usr/bin/env bash
# Checks the Windows installer under Wine, in a fresh prefix in a real X
# server (Xvfb). First the folders it must refuse: one of a user's holding
# files of the names it writes, even where it is named Wendescheibe;
# nothing may be written. Then it installs silently per user, for all
# users, into a new folder several levels deep chosen with /D= and into a
# user's folder holding files of the user's own. Each time it checks the
# installed files against the zip's, the uninstall entry's fields (its size
# that of the installed files alone), the Start menu entry's target and
# icon, starts the program from that entry and waits for its window
# "Wendescheibe"; while the game runs, installing again and the entry's
# QuietUninstallString must change nothing and end with an error. Per user,
# installing again must fail and leave the installation whole where a file
# stands in the way or a file cannot be written, and /D= moves the game to
# a drive's root and back. Then it installs again
# over it (one entry stays) and uninstalls silently, by the entry (exit
# code 0) or by the uninstaller alone: nothing the installer made may be
# left in the prefix's files (the whole C: drive but Wine's own folder
# compared with before) or registry, and the user's files stay as they
# were; a file saved into the game's folder stays, and installing there
# again works. Last, with its window, folders typed into the folder page,
# a drive's root among them, get the game's folder appended.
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

# Every file and folder on C: but in Wine's own folder.
drive_c_tree() { (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | LC_ALL=C sort); }

mkdir "$work/zip"
unzip -q -j "$zip" -d "$work/zip"
"$wine" wineboot -i >"$work/wineboot.log" 2>&1
"$wineserver" -w
drive_c_tree >"$work/drive_c.before"

# shellcheck source=tests/windows_installer_checks.sh
source "$here/windows_installer_checks.sh"
version=$(basename "$setup" -windows-x86_64-setup.exe)
version=${version#wendescheibe-}

# A user's folder holding files of the names the installer writes (here
# README.txt and LICENSE.txt) is refused, silently with exit code 145
# (ERROR_DIR_NOT_EMPTY), before anything is written: the folder chosen, or
# the Wendescheibe folder that the installer would put into it.
# folder chosen with /D=, the user's folder holding such files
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

# Installing again fails, and leaves the installation in FOLDER as it was,
# where a file stands where a folder has to be, as the folder chosen or
# above it (exit code 267, ERROR_DIRECTORY), or where a file cannot be
# written (1603, ERROR_INSTALL_FAILURE); nothing of the attempt is left.
check_faults() { # windows folder, unix folder
  local c="$WINEPREFIX/drive_c"
  mkdir "$c/Daten"
  echo "Eine Datei" >"$c/Daten/Wendescheibe"
  echo "Eine Datei" >"$c/Datei"
  run_refused 267 "$setup" /S '/D=C:\Daten'
  run_refused 267 "$setup" /S '/D=C:\Datei\Tief'
  [ "$(cat "$c/Daten/Wendescheibe" "$c/Datei")" = "$(printf 'Eine Datei\nEine Datei')" ] ||
    fail "the files in the way were changed"
  rm -r "$c/Daten" "$c/Datei"
  # A folder where the new program goes first, beside the earlier one.
  mkdir "$2/wendescheibe.exe.neu"
  run_refused 1603 "$setup" /S
  rmdir "$2/wendescheibe.exe.neu"
  [ "$(count_entries)" = 1 ] || fail "$(count_entries) uninstall entries after a failed installation"
  check_files "$2"
  check_entry "$1" "$2"
  check_shortcut "$1"
}

# /D= wins over the earlier installation's folder, which goes from its
# place with the folders made for it: a drive's root gets the game's folder
# appended, and /D= naming the default folder brings the game back.
check_moves() { # windows folder, unix folder
  local moved="$WINEPREFIX/drive_c/Wendescheibe"
  run "$setup" /S '/D=C:\'
  check_files "$moved"
  check_entry 'C:\Wendescheibe' "$moved"
  [ ! -e "$(dirname "$2")" ] || fail "$(dirname "$2") is left after moving the game"
  run "$setup" /S "/D=$1"
  [ ! -e "$moved" ] || fail "$moved is left after moving the game back"
  check_files "$2"
  check_entry "$1" "$2"
  check_shortcut "$1"
}

# scope, registry root, extra installer arguments, expected folder, a
# user's folder with the user's files in it already, how it is uninstalled
# (by the entry's QuietUninstallString, or by the uninstaller with /S alone
# as Explorer may start it), a file the player saves into the game's folder
# before installing again, whether installing again is tried where it
# must fail and into other folders
rounds=(
  "per user|HKCU||%LOCALAPPDATA%\\Programs\\Wendescheibe||entry|stand.txt|faults"
  "all users|HKLM|/AllUsers|%ProgramFiles%\\Wendescheibe||plain||"
  "per user, /D= deep|HKCU|/D=C:\\Neu\\Tief\\Wendescheibe|C:\\Neu\\Tief\\Wendescheibe||entry||"
  "per user, /D= a user's folder|HKCU|/D=C:\\Daten|C:\\Daten\\Wendescheibe|C:\\Daten|entry||"
)
for round in "${rounds[@]}"; do
  IFS='|' read -r scope root options folder users_folder uninstall_by added faults <<<"$round"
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
  if [ -n "$faults" ]; then
    check_faults "$folder" "$dir"
    check_moves "$folder" "$dir"
  fi

  # Again over it: still one entry, the same files; a file the player
  # saved in the game's folder neither counts nor goes.
  if [ -n "$added" ]; then
    head -c 65536 /dev/urandom >"$dir/$added"
    saved=$(sha256sum <"$dir/$added")
  fi
  run "$setup" /S $options
  [ "$(count_entries)" = 1 ] || fail "$(count_entries) uninstall entries after installing again"
  check_files "$dir" $added
  check_entry "$folder" "$dir"

  if [ "$uninstall_by" = entry ]; then
    # As a package manager uninstalls: by the entry's QuietUninstallString,
    # whose exit code tells that all is gone.
    run_line 0 "$(quiet_line)"
    # The uninstaller's copy that removes its file ends right after it.
    "$wineserver" -w
  else
    run "$folder\\Deinstallieren.exe" /S
  fi
  if [ -n "$added" ]; then
    # Installing into the folder the saved file kept works, and leaves it.
    [ "$(ls "$dir")" = "$added" ] || fail "the game's folder holds '$(ls "$dir")', not only $added"
    run "$setup" /S $options
    check_files "$dir" $added
    run_line 0 "$(quiet_line)"
    "$wineserver" -w
    [ "$(ls "$dir")" = "$added" ] || fail "the game's folder holds '$(ls "$dir")', not only $added"
    [ "$(sha256sum <"$dir/$added")" = "$saved" ] || fail "the saved file $added was changed"
    # The folder above, which the installer made, stays while the saved
    # file does; once the player removes that, it is empty.
    rm -r "$dir"
    rmdir "$(dirname "$dir")"
  fi
  if [ -n "$users_dir" ]; then
    check_user_files "$users_dir"
    rm -r "$users_dir"
  fi
  check_nothing_left "$dir"
done
# With its window: a folder typed into the folder page gets the game's
# folder appended as "Durchsuchen" does it, a drive's root too, and the
# user's files beside it stay. The keys queue up in the X server until each
# page takes them; the installation is done when the entry has its size.
# folder typed, expected folder, the user's folder with the user's files
typed_folders=(
  "C:\\Daten|C:\\Daten\\Wendescheibe|C:\\Daten"
  "C:\\|C:\\Wendescheibe|"
)
for typed_folder in "${typed_folders[@]}"; do
  IFS='|' read -r typed folder users_folder <<<"$typed_folder"
  scope="per user, the folder page, $typed"
  root=HKCU argument=''
  echo "== The installer, $scope: $folder"
  users_dir=
  if [ -n "$users_folder" ]; then
    users_dir=$(unix_path "$users_folder")
    write_user_files "$users_dir"
  fi
  "$wine" "$setup" >>"$work/wine.log" 2>&1 &
  installer_window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Wendescheibe' | head -n 1) ||
    fail "no installer window"
  xdotool key Return ctrl+a
  xdotool type "$typed"
  xdotool key Return
  for _ in $(seq 60); do
    read_entry
    [ -z "$(field EstimatedSize)" ] || break
  done
  # "Fertig stellen" as soon as the last page takes it: the installer ends
  # as it does for a player, removing its temporary files, and starts the
  # game.
  for _ in $(seq 30); do
    xdotool getwindowname "$installer_window" >/dev/null 2>&1 || break
    xdotool key Return
    sleep 1
  done
  timeout 60 xdotool search --sync --onlyvisible --name '^Wendescheibe$' >/dev/null ||
    fail "the last page did not start the game"
  "$wineserver" -k
  "$wineserver" -w
  dir=$(unix_path "$folder")
  [ -z "$users_dir" ] || check_user_files "$users_dir" Wendescheibe
  check_files "$dir"
  check_entry "$folder" "$dir"
  run "$dir/Deinstallieren.exe" /S
  if [ -n "$users_dir" ]; then
    check_user_files "$users_dir"
    rm -r "$users_dir"
  fi
  check_nothing_left "$dir"
done
echo "Windows installer checked: $(basename "$setup")"

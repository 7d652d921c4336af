#!/usr/bin/env bash
# Installs the Debian packages named as arguments that are not installed yet,
# as root or through sudo. Without either, where sudo refuses this user, or
# where sudo needs a password and there is no terminal to ask for it in, it
# says which, names the packages and the command for an administrator, and
# stops.
# apt's and dpkg's own output goes to a log that is shown only on failure;
# VERBOSE=1 shows it as it comes.
set -euo pipefail

missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

ask_an_administrator() {
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "$1" >&2
  echo "Ask an administrator to run, as root (for example with su -c):" >&2
  echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
  echo "then start this script again." >&2
  exit 1
}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    ask_an_administrator "This script can install them only as root or through sudo."
  fi
  # Asks for the password once, here, and learns whether sudo lets this
  # user in at all. sudo reads a password from the terminal only: started
  # from an IDE or as "ssh host command" there is none, which is no refusal.
  if ! sudo -n true 2>/dev/null; then
    if ! { : </dev/tty; } 2>/dev/null; then
      ask_an_administrator "Installing needs root rights. sudo cannot run here without a password,
and without a terminal it cannot ask for one: start this script in a
terminal (over ssh with ssh -t) to give the password there."
    fi
    echo "Installing needs root rights; sudo asks for your password."
    if ! sudo -v; then
      ask_an_administrator "sudo did not let $(id -un) in (no sudo rights, or the password was refused)."
    fi
  fi
  # sudo drops the environment; pass the one setting apt needs explicitly.
  as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# One line per step; the tools' own output only when asked for or failing.
step() {
  echo "$1"
  shift
  if [ "${VERBOSE:-0}" = 1 ]; then
    "$@"
  elif ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    echo "Failed: $*" >&2
    exit 1
  fi
}

export DEBIAN_FRONTEND=noninteractive
apt=("${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600)
step "Updating the package lists" "${apt[@]}" update
step "Installing ${#missing[@]} packages: ${missing[*]}" \
  "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
echo "Installed."

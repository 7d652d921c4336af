#!/usr/bin/env bash
# Installs the Debian packages named as arguments that are not installed yet,
# as root or through sudo. Without either, where sudo refuses this user, or
# where sudo needs a password and there is no terminal to ask for it in, it
# says which, names the packages and the command for an administrator, and
# stops.
# apt's and dpkg's own output goes to a log that is shown only on failure;
# in its place the install shows each phase: that apt is being asked what it
# will do, then how many packages it installs in all, and how many are
# downloaded, unpacked and set up so far, on a terminal in one line that is
# rewritten, elsewhere (a log) as a line every few seconds. VERBOSE=1 shows
# apt's own output as it comes.
# Nothing asks a question that nobody would see: apt and dpkg read no
# terminal, debconf asks nothing, and a configuration file that the
# administrator changed and an upgrade brings anew is kept as it is (dpkg
# leaves the new one beside it, as name.dpkg-dist).
set -euo pipefail

missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

ask_an_administrator() {
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "$1" >&2
  echo "Ask an administrator (root, or a user whom sudo lets in) to run as root:" >&2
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
    echo "Installing needs root rights; running sudo, which may ask for your password."
    if ! sudo -v; then
      ask_an_administrator "sudo did not let $(id -un) in (no sudo rights, or the password was refused)."
    fi
  fi
  as_root=(sudo)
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

# The settings that keep apt and dpkg from asking go on the command line
# after sudo, which drops the environment. apt's words are read for the
# progress, so they must be its own, not a translation.
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive UCF_FORCE_CONFFOLD=1
  APT_LISTCHANGES_FRONTEND=none LC_ALL=C.UTF-8 LANGUAGE=
  apt-get -o DPkg::Lock::Timeout=600
  -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold)
step "Updating the package lists" "${apt[@]}" update </dev/null

# Reads apt's output, keeps it in the log and shows the counts as they grow.
show_progress() { # packages-in-all downloads-in-all
  local line got=0 unpacked=0 set_up=0 shown=0 status='' printed=''
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    case $line in
      Get:*) got=$((got + 1)) ;;
      Unpacking\ *) unpacked=$((unpacked + 1)) ;;
      Setting\ up\ *) set_up=$((set_up + 1)) ;;
      *) continue ;;
    esac
    status="  downloaded $got of $2, unpacked $unpacked of $1"
    [ "$set_up" -gt 0 ] && status+=", set up $set_up of $1"
    if [ -t 1 ]; then
      printf '\r%s\033[K' "$status"
    elif [ $((SECONDS - shown)) -ge 5 ]; then
      echo "$status"
      shown=$SECONDS
      printed=$status
    fi
  done
  if [ -t 1 ]; then
    [ -n "$status" ] && echo
  elif [ "$status" != "$printed" ]; then
    echo "$status"
  fi
  return 0
}

install=("${apt[@]}" install -y --no-install-recommends "${missing[@]}")
if [ "${VERBOSE:-0}" = 1 ]; then
  step "Installing ${#missing[@]} packages: ${missing[*]}" "${install[@]}" </dev/null
else
  echo "Installing ${#missing[@]} packages: ${missing[*]}"
  # What apt will do, asked first: every package it installs or upgrades,
  # and those of them that it must download. That takes apt some seconds.
  echo "  asking apt what it installs …"
  if ! plan=$("${apt[@]}" install -s --no-install-recommends "${missing[@]}" 2>&1 </dev/null) ||
     ! uris=$("${apt[@]}" install -qq --print-uris --no-install-recommends "${missing[@]}" 2>&1 </dev/null); then
    printf '%s\n' "${plan:-}" "${uris:-}" >&2
    echo "Failed: ${install[*]}" >&2
    exit 1
  fi
  in_all=$(grep -c '^Inst ' <<<"$plan" || true)
  downloads=$(grep -c "^'" <<<"$uris" || true)
  echo "apt installs $in_all packages with what they need, $downloads of them to download"
  : >"$log"
  if ! "${install[@]}" 2>&1 </dev/null | show_progress "$in_all" "$downloads"; then
    cat "$log" >&2
    echo "Failed: ${install[*]}" >&2
    exit 1
  fi
fi
echo "Installed."

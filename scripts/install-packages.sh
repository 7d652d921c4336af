#!/usr/bin/env bash
# Installs the Debian packages named as arguments that are not installed yet,
# as root or through sudo. Without either, where sudo refuses this user, or
# where sudo needs a password and there is no terminal to ask for it in, it
# says which, names the packages and the command for an administrator, and
# stops.
# apt's and dpkg's own output goes to a log that is shown only on failure;
# in its place the install shows its progress: how many packages apt
# installs in all, how many are downloaded and how many unpacked so far, on a
# terminal in one line that is rewritten, elsewhere (a log) as a line every
# few seconds. VERBOSE=1 shows apt's own output as it comes.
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
# apt's words are read for the progress, so they must be its own, not a
# translation.
apt=("${as_root[@]}" env LC_ALL=C.UTF-8 LANGUAGE= apt-get -o DPkg::Lock::Timeout=600)
step "Updating the package lists" "${apt[@]}" update

# Reads apt's output, keeps it in the log and shows the counts as they grow.
show_progress() { # packages-in-all downloads-in-all
  local line got=0 unpacked=0 shown=0 now status
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    case $line in
      Get:*) got=$((got + 1)) ;;
      Unpacking\ *) unpacked=$((unpacked + 1)) ;;
      *) continue ;;
    esac
    status="  downloaded $got of $2, unpacked $unpacked of $1"
    if [ -t 1 ]; then
      printf '\r%s\033[K' "$status"
    else
      now=$SECONDS
      if [ $((now - shown)) -ge 5 ] || [ "$unpacked" -eq "$1" ]; then
        echo "$status"
        shown=$now
      fi
    fi
  done
  [ -t 1 ] && [ -n "${status:-}" ] && echo
  return 0
}

install=("${apt[@]}" install -y --no-install-recommends "${missing[@]}")
if [ "${VERBOSE:-0}" = 1 ]; then
  step "Installing ${#missing[@]} packages: ${missing[*]}" "${install[@]}"
else
  echo "Installing ${#missing[@]} packages: ${missing[*]}"
  # What apt will do, asked first: every package it installs or upgrades,
  # and those of them that it must download.
  if ! plan=$("${apt[@]}" install -s --no-install-recommends "${missing[@]}" 2>&1) ||
     ! uris=$("${apt[@]}" install -qq --print-uris --no-install-recommends "${missing[@]}" 2>&1); then
    printf '%s\n' "${plan:-}" "${uris:-}" >&2
    echo "Failed: ${install[*]}" >&2
    exit 1
  fi
  in_all=$(grep -c '^Inst ' <<<"$plan" || true)
  downloads=$(grep -c "^'" <<<"$uris" || true)
  echo "apt installs $in_all packages with what they need, $downloads of them to download"
  : >"$log"
  if ! "${install[@]}" 2>&1 | show_progress "$in_all" "$downloads"; then
    cat "$log" >&2
    echo "Failed: ${install[*]}" >&2
    exit 1
  fi
fi
echo "Installed."

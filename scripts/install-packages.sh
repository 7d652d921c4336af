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
# rewritten, elsewhere (a log) as a line every few seconds. What apt says to
# a person comes through at once all the same: that it waits for a lock
# another program holds (apt names the program), its warnings and notes; a
# held package it would have to change stops it with apt's reason, as does
# a package list that could not be fetched. VERBOSE=1 shows apt's own output
# as it comes.
# Nothing asks a question that nobody would see: apt and dpkg read no
# terminal, debconf asks nothing, and a configuration file that the
# administrator changed and an upgrade brings anew is kept as it is (dpkg
# leaves the new one beside it, as name.dpkg-dist).
set -euo pipefail

# A package that apt-mark holds at its version is "hold ok installed".
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -qE '^(install|hold) ok installed$' ||
    missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# The names hold no quote, so the command can stand in single quotes: sudo
# runs the whole of it as root, not only the part before "&&".
ask_an_administrator() {
  local command="apt-get update && apt-get install --no-install-recommends ${missing[*]}"
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "$1" >&2
  echo "Ask an administrator to run, as a user whom sudo lets in:" >&2
  echo "  sudo sh -c '$command'" >&2
  echo "or as root:" >&2
  echo "  $command" >&2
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

# On a terminal the progress is one line, rewritten; what apt says to the
# person takes that line's place and the progress follows below it.
shown_in_place=''
waited=-30
say() {
  if [ -n "$shown_in_place" ]; then
    printf '\r\033[K'
    shown_in_place=''
  fi
  printf '%s\n' "$1"
}
show_in_place() {
  printf '\r%s\033[K' "$1"
  shown_in_place=$1
}

# apt's own words to a person, from its output: a wait for a lock (on a
# terminal rewritten in place, in a log again twice a minute), warnings and
# notes. Its errors come with the failure. Returns 1 for any other line.
pass_on() {
  case $1 in
    "Waiting for cache lock: "*)
      if [ -t 1 ]; then
        show_in_place "  $1"
      elif [ $((SECONDS - waited)) -ge 30 ]; then
        say "  $1"
        waited=$SECONDS
      fi ;;
    [WN]:\ *) say "  $1" ;;
    *) return 1 ;;
  esac
}

# Reads apt's output, keeps it in the log, passes on apt's own words and,
# given the packages in all and the downloads in all, shows the counts of
# the install as they grow. Writing to no terminal, apt ends the line that
# says it waits for a lock only once it has the lock: a line left unfinished
# for two seconds is passed on as it stands.
follow_apt() { # [packages-in-all downloads-in-all]
  local line partial='' got=0 unpacked=0 set_up=0 shown=0 status="" printed=""
  while :; do
    if IFS= read -r -t 2 line; then
      take_line "$@" "$partial$line"
      partial=''
    elif [ $? -gt 128 ]; then
      partial+=$line
      pass_on "${partial##*$'\r'}" || true
    else
      [ -z "$partial$line" ] || take_line "$@" "$partial$line"
      break
    fi
  done
  if [ -t 1 ]; then
    [ -n "$shown_in_place" ] && echo
  elif [ "$status" != "$printed" ]; then
    say "$status"
  fi
  return 0
}

# One whole line of apt's, for follow_apt, whose counts it changes.
take_line() { # [packages-in-all downloads-in-all] line
  printf '%s\n' "${!#}" >>"$log"
  # apt redraws its progress with a carriage return; dpkg's lines, passed
  # on by apt, end with one before the line feed.
  line=${!#}
  line=${line%$'\r'}
  line=${line##*$'\r'}
  pass_on "$line" && return
  [ $# -eq 3 ] || return 0
  case $line in
    Get:*) got=$((got + 1)) ;;
    Unpacking\ *) unpacked=$((unpacked + 1)) ;;
    Setting\ up\ *) set_up=$((set_up + 1)) ;;
    *) return 0 ;;
  esac
  status="  downloaded $got of $2, unpacked $unpacked of $1"
  [ "$set_up" -gt 0 ] && status+=", set up $set_up of $1"
  if [ -t 1 ]; then
    show_in_place "$status"
  elif [ $((SECONDS - shown)) -ge 5 ]; then
    say "$status"
    shown=$SECONDS
    printed=$status
  fi
}

# Runs apt-get with the arguments after the optional counts, following its
# output; on failure shows the rest of it and stops.
run_apt() { # [packages-in-all downloads-in-all] -- apt-get-arguments
  local counts=()
  while [ "$1" != -- ]; do counts+=("$1"); shift; done
  shift
  : >"$log"
  if ! "${apt[@]}" "$@" 2>&1 </dev/null | follow_apt "${counts[@]}"; then
    grep -vE '^(Waiting for cache lock|[WN]): ' "$log" >&2 || true
    echo "Failed: ${apt[*]} $*" >&2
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
# A package list that could not be fetched fails the update, which apt by
# itself counts as done; the install would then miss packages or old ones.
update=(-o APT::Update::Error-Mode=any update)
install=(install -y --no-install-recommends "${missing[@]}")

if [ "${VERBOSE:-0}" = 1 ]; then
  echo "Updating the package lists"
  "${apt[@]}" "${update[@]}" </dev/null
  echo "Installing ${#missing[@]} packages: ${missing[*]}"
  "${apt[@]}" "${install[@]}" </dev/null
  echo "Installed."
  exit 0
fi

echo "Updating the package lists"
run_apt -- "${update[@]}"
echo "Installing ${#missing[@]} packages: ${missing[*]}"
# What apt will do, asked first: every package it installs or upgrades,
# and those of them that it must download. That takes apt some seconds.
echo "  asking apt what it installs …"
if ! plan=$("${apt[@]}" install -s --no-install-recommends "${missing[@]}" 2>&1 </dev/null) ||
   ! uris=$("${apt[@]}" install -qq --print-uris --no-install-recommends "${missing[@]}" 2>&1 </dev/null); then
  printf '%s\n' "${plan:-}" "${uris:-}" >&2
  echo "Failed: ${apt[*]} ${install[*]}" >&2
  exit 1
fi
in_all=$(grep -c '^Inst ' <<<"$plan" || true)
downloads=$(grep -c "^'" <<<"$uris" || true)
echo "apt installs $in_all packages with what they need, $downloads of them to download"
run_apt "$in_all" "$downloads" -- "${install[@]}"
echo "Installed."

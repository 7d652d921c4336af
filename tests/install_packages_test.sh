#!/usr/bin/env bash
# The package installer of the set-up scripts, with stand-ins for apt-get,
# dpkg-query and sudo on the PATH: its output is a line per step and the
# progress of the install (what is downloaded, unpacked and set up, counts
# that a terminal shows in one rewritten line, a log as a few lines), apt and
# dpkg get no terminal to ask on and are told not to ask, also through a
# sudo that drops the environment, a failing step shows the tool's output.
# What apt says to a person comes through while it works: a wait for the
# lock another program holds, with that program, and a package list that
# could not be fetched, which stops the install. A held package that is
# installed counts as installed. A user whom sudo refuses, who has no sudo,
# or whose sudo wants a password where there is no terminal, gets the
# command for an administrator, with the package lists updated first and
# without recommended packages, which runs whole as printed through sudo;
# the last is told that a terminal is what is missing. Every case runs as
# any user: as root the refusals run as the user nobody, as another user the
# installs go through the stand-in sudo. Both run a copy of the installer in
# a folder that every user reaches, wherever the clone lies (root's own home
# is closed to others); /tmp, since a TMPDIR of the user's own may be closed
# too.
set -euo pipefail

work=$(mktemp -d -p /tmp)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
install="$work/install-packages.sh"
cp "$(dirname "$0")/../scripts/install-packages.sh" "$install"
package=wendescheibe-no-such-package
# Whatever keeps apt from asking comes from the installer, not from here.
unset DEBIAN_FRONTEND UCF_FORCE_CONFFOLD APT_LISTCHANGES_FRONTEND

fail() {
  echo "FAIL ($scenario): $*" >&2
  exit 1
}

# An apt-get that answers as apt does for 240 packages, 231 of them to
# download, chatters as dpkg does, and fails where told to. As apt does, it
# updates and installs only as root; the stand-in sudo below cannot make it
# root, so it marks what it runs with STANDIN_ROOT instead. It notes beside
# itself how it was called: its arguments, what its standard input is, and
# the settings that keep apt and dpkg from asking. Told so by a file beside
# it (which passes sudo), it fails, waits for a lock another program holds,
# saying so as apt does, or fails to fetch a package list, which apt fails
# on only where told to.
mkdir "$work/apt"
cat >"$work/apt/apt-get" <<'STANDIN'
#!/bin/sh
echo "$* | input $(readlink /proc/$$/fd/0) | DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} UCF_FORCE_CONFFOLD=${UCF_FORCE_CONFFOLD:-} APT_LISTCHANGES_FRONTEND=${APT_LISTCHANGES_FRONTEND:-}" \
  >>"$(dirname "$0")/calls"
case " $* " in
  *" -s "* | *" --print-uris "*) ;;
  *)
    if [ "$(id -u)" -ne 0 ] && [ "${STANDIN_ROOT:-}" != 1 ]; then
      echo "E: Could not open lock file /var/lib/dpkg/lock-frontend - open (13: Permission denied)"
      echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), are you root?"
      exit 100
    fi ;;
esac
case " $* " in
  *" update "*)
    echo "Hit:1 http://deb.debian.org/debian bookworm InRelease"
    if [ -e "$(dirname "$0")/offline" ]; then
      echo "Err:2 http://deb.debian.org/debian bookworm-updates InRelease"
      echo "  Could not connect to deb.debian.org:80 (151.101.2.132). - connect (111: Connection refused)"
      echo "W: Failed to fetch http://deb.debian.org/debian/dists/bookworm-updates/InRelease  Could not connect to deb.debian.org:80 (151.101.2.132). - connect (111: Connection refused)"
      case " $* " in
        *" APT::Update::Error-Mode=any "*)
          echo "E: Some index files failed to download. They have been ignored, or old ones used instead."
          exit 100 ;;
      esac
      echo "W: Some index files failed to download. They have been ignored, or old ones used instead."
    fi
    exit 0 ;;
esac
[ -e "$(dirname "$0")/fails" ] && { echo "E: Unable to locate package"; exit 100; }
# apt, writing to no terminal, says once that it waits for the lock and
# ends that line only once it has the lock. The stand-in holds it until the
# person was told (the file "locked" names where the installer's output
# goes), or gives up after 10 s, as apt does after its time-out.
case " $* " in *" -s "* | *" --print-uris "*) ;; *)
  if [ -e "$(dirname "$0")/locked" ]; then
    said=$(cat "$(dirname "$0")/locked")
    held="Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 3896 (unattended-upgr)"
    printf 'Waiting for cache lock: %s...' "$held"
    told=no
    for i in $(seq 20); do
      grep -q "Waiting for cache lock: $held" "$said" && { told=yes; break; }
      sleep 0.5
    done
    echo
    [ $told = yes ] || { echo "E: $held"; exit 100; }
  fi ;;
esac
case " $* " in
  *" -s "*) for i in $(seq 240); do echo "Inst package$i (1.0 Debian:12/stable [amd64])"; done ;;
  *" --print-uris "*) for i in $(seq 231); do echo "'http://deb.debian.org/package$i.deb' package$i.deb 100 SHA256:00"; done ;;
  *)
    for i in $(seq 231); do echo "Get:$i http://deb.debian.org/debian bookworm/main package$i 1.0 [100 B]"; done
    # dpkg's lines, passed on by apt, end with CR LF.
    for i in $(seq 240); do printf 'Unpacking package%s (1.0) ...\r\n' "$i"; done
    for i in $(seq 240); do printf 'Setting up package%s (1.0) ...\r\n' "$i"; done ;;
esac
exit 0
STANDIN
# A sudo that lets the user in without a password and, as sudo does, runs
# its arguments, and only them, as root with a fresh environment: only PATH
# is kept, so that the stand-in apt-get is found.
mkdir "$work/letting"
cat >"$work/letting/sudo" <<'STANDIN'
#!/bin/sh
[ "$1" = -n ] && shift
exec env -i PATH="$PATH" STANDIN_ROOT=1 "$@"
STANDIN
# A sudo that refuses the user, as for one who is not in the sudoers file.
mkdir "$work/refusing"
cat >"$work/refusing/sudo" <<'STANDIN'
#!/bin/sh
echo "Sorry, user $(id -un) may not run sudo." >&2
exit 1
STANDIN
# A sudo that wants a password, which it reads from the terminal alone.
mkdir "$work/password"
cat >"$work/password/sudo" <<'STANDIN'
#!/bin/sh
[ "$1" = -n ] && { echo "sudo: a password is required" >&2; exit 1; }
{ : </dev/tty; } 2>/dev/null || { echo "sudo: a terminal is required to read the password" >&2; exit 1; }
exit 0
STANDIN
# No sudo at all: only the few tools the script needs.
mkdir "$work/bare"
for tool in bash dpkg-query grep id mktemp rm cat; do
  ln -s "$(command -v $tool)" "$work/bare/$tool"
done
# A dpkg that has the package $held installed and held at its version.
held=wendescheibe-held-package
mkdir "$work/held"
cat >"$work/held/dpkg-query" <<STANDIN
#!/bin/sh
for last; do :; done
[ "\$last" = $held ] && { echo "hold ok installed"; exit 0; }
exec $(command -v dpkg-query) "\$@"
STANDIN
chmod +x "$work/apt/apt-get" "$work/letting/sudo" "$work/refusing/sudo" "$work/password/sudo" \
  "$work/held/dpkg-query"
chmod -R a+rX "$work"
calls="$work/apt/calls"
touch "$calls"
chmod 666 "$calls"

# Every call of apt-get since the last check was told not to ask and had no
# terminal to ask on; the install itself was among them.
check_no_questions() {
  local call
  grep -q ' install -y ' "$calls" || fail "apt-get was not asked to install: $(cat "$calls")"
  while IFS= read -r call; do
    case $call in
      *"-o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "*) ;;
      *) fail "dpkg may ask about changed configuration files: $call" ;;
    esac
    case $call in
      *"| input /dev/null |"*) ;;
      *) fail "apt-get's input is not /dev/null: $call" ;;
    esac
    case $call in
      *"| DEBIAN_FRONTEND=noninteractive UCF_FORCE_CONFFOLD=1 APT_LISTCHANGES_FRONTEND=none") ;;
      *) fail "debconf, ucf or apt-listchanges may ask: $call" ;;
    esac
  done <"$calls"
  : >"$calls"
}

# Never the real apt-get.
[ "$(PATH="$work/apt:$PATH" command -v apt-get)" = "$work/apt/apt-get" ] || exit 1

# As root the installer runs apt-get itself, and the refusals run as the
# user nobody; as any other user every install goes through the stand-in
# sudo.
as_user=()
install_path="$work/apt:$PATH"
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  install_path="$work/letting:$work/apt:$PATH"
fi
scenario="quiet install"
output=$(PATH="$install_path" "$install" $package 2>&1) || fail "failed: $output"
[ "$(wc -l <<<"$output")" -le 8 ] || fail "$(wc -l <<<"$output") lines of output"
# The seconds apt takes to say what it will do are announced before them.
grep -A1 -xF "  asking apt what it installs …" <<<"$output" |
  grep -qxF "apt installs 240 packages with what they need, 231 of them to download" ||
  fail "no word of asking apt before the count of what apt installs: $output"
grep -qxF "  downloaded 231 of 231, unpacked 240 of 240, set up 240 of 240" <<<"$output" ||
  fail "no final progress: $output"
check_no_questions
scenario="quiet install on a terminal"
output=$(PATH="$install_path" script -qec "$install $package" /dev/null 2>&1) || fail "failed: $output"
[ "$(wc -l <<<"$output")" -le 6 ] || fail "$(wc -l <<<"$output") lines of output"
rewritten=$(tr '\r' '\n' <<<"$output" | sed 's/\x1b\[K$//')
grep -qxF "  downloaded 120 of 231, unpacked 0 of 240" <<<"$rewritten" ||
  fail "the progress is not rewritten in place: $(tail -c 300 <<<"$output")"
grep -qxF "  downloaded 231 of 231, unpacked 240 of 240" <<<"$rewritten" ||
  fail "the unpacking is not counted to its end: $(tail -c 300 <<<"$output")"
grep -qxF "  downloaded 231 of 231, unpacked 240 of 240, set up 120 of 240" <<<"$rewritten" ||
  fail "the setting up is not counted: $(tail -c 300 <<<"$output")"
grep -qxF "  downloaded 231 of 231, unpacked 240 of 240, set up 240 of 240" <<<"$rewritten" ||
  fail "no final progress: $(tail -c 300 <<<"$output")"
check_no_questions
# On a terminal, as a person starts it, with apt's own output and without.
for verbose in 0 1; do
  scenario="install through sudo on a terminal, VERBOSE=$verbose"
  output=$(script -qec "${as_user[*]} env VERBOSE=$verbose \
    PATH='$work/letting:$work/apt:$PATH' '$install' $package" /dev/null 2>&1) || fail "failed: $output"
  check_no_questions
done
scenario="failing install"
touch "$work/apt/fails"
if output=$(PATH="$install_path" "$install" $package 2>&1); then
  fail "reported success"
fi
grep -q "E: Unable to locate package" <<<"$output" || fail "the tool's output is not shown"
rm "$work/apt/fails"
: >"$calls"
# As unattended-upgrades holds it on a freshly installed system.
scenario="lock held by another program"
echo "$work/said" >"$work/apt/locked"
PATH="$install_path" "$install" $package >"$work/said" 2>&1 ||
  fail "failed, or the wait was not told while apt waited: $(cat "$work/said")"
grep -q "^  Waiting for cache lock: .* It is held by process 3896 (unattended-upgr)" "$work/said" ||
  fail "no word of the wait for apt's lock: $(cat "$work/said")"
check_no_questions
rm "$work/apt/locked"
scenario="package list not fetched"
touch "$work/apt/offline"
if output=$(PATH="$install_path" "$install" $package 2>&1); then
  fail "reported success: $output"
fi
grep -q "Failed to fetch http://deb.debian.org/.*Connection refused" <<<"$output" ||
  fail "apt's word on the failed fetch is not shown: $output"
if grep -q ' install -y ' "$calls"; then fail "installed from outdated package lists"; fi
rm "$work/apt/offline"
: >"$calls"

scenario="held package"
output=$("${as_user[@]}" env PATH="$work/held:$work/bare" "$install" $held 2>&1) ||
  fail "a held package that is installed was taken for missing: $output"
[ -z "$output" ] || fail "said something of an installed package: $output"

command="apt-get update && apt-get install --no-install-recommends $package"
hint="  sudo sh -c '$command'"
scenario="sudo refuses"
if output=$("${as_user[@]}" env PATH="$work/refusing:$PATH" "$install" $package 2>&1); then
  fail "reported success"
fi
grep -qxF -- "$hint" <<<"$output" || fail "no command for an administrator: $output"
grep -A1 -xF "or as root:" <<<"$output" | grep -qxF -- "  $command" ||
  fail "no command for root: $output"
# The administrator pastes the command as printed: through a sudo that runs
# its own arguments as root, every call of apt-get runs as root.
scenario="the administrator's command"
: >"$calls"
"${as_user[@]}" env PATH="$work/letting:$work/apt:$PATH" bash -c "$hint" >"$work/said" 2>&1 ||
  fail "failed as printed: $(cat "$work/said")"
grep -q '^install --no-install-recommends ' "$calls" || fail "apt-get did not install: $(cat "$calls")"
scenario="no sudo"
if output=$("${as_user[@]}" env PATH="$work/bare" "$install" $package 2>&1); then
  fail "reported success"
fi
grep -qxF -- "$hint" <<<"$output" || fail "no command for an administrator: $output"
# Started without a terminal, as from an IDE or "ssh host command": a new
# session has none.
scenario="no terminal"
if output=$("${as_user[@]}" env PATH="$work/password:$PATH" setsid -w "$install" $package 2>&1 </dev/null); then
  fail "reported success"
fi
grep -q "without a terminal it cannot ask" <<<"$output" || fail "no word of the terminal: $output"
grep -qxF -- "$hint" <<<"$output" || fail "no command for an administrator: $output"
echo "package installer: all scenarios passed"

#!/usr/bin/env bash
# How soon the screen reader speaks and how soon the window closes, over
# repeated runs of the smoke tests that play the real program under Xvfb:
# the speech test with Orca (the square a held arrow or fast arrows stop on,
# from the key's release; the player's move and the computer's answer, from
# Return) and the close test under openbox (from Alt+F4 to the program's
# end). Prints the median and the maximum of each, in milliseconds.
#   bench/latency_xvfb.sh [path/to/wendescheibe] [runs]
# Each run takes about a minute. The tests run with a home and XDG folders
# of their own, as under CTest, so the user's settings stay untouched.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
game=$(realpath "${1:-$root/build/default/ui/wendescheibe}")
runs=${2:-5}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_DATA_HOME="$work/home/.local/share" XDG_STATE_HOME="$work/home/.local/state"
export XDG_RUNTIME_DIR="$work/run" LC_ALL=C.UTF-8 LANG=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS LANGUAGE
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

for ((run = 1; run <= runs; ++run)); do
    for test in smoke_speech_xvfb smoke_close_xvfb; do
        if ! "$root/tests/$test.sh" "$game" >"$work/$test.$run.log" 2>&1; then
            echo "$test failed in run $run:" >&2
            tail -n 20 "$work/$test.$run.log" >&2
            exit 1
        fi
        grep '^measured: ' "$work/$test.$run.log" >>"$work/figures" || true
    done
    echo "run $run of $runs done" >&2
done

# "measured: what: 123 ms" lines, grouped by what, in the order first seen.
echo "over $runs runs (ms)    median  maximum"
awk -F': ' '
    { what = $2; sub(/ ms$/, "", $3); if (!(what in count)) order[++kinds] = what
      values[what, ++count[what]] = $3 + 0 }
    END {
        for (k = 1; k <= kinds; ++k) {
            what = order[k]; n = count[what]
            for (i = 1; i <= n; ++i) sorted[i] = values[what, i]
            for (i = 2; i <= n; ++i) for (j = i; j > 1 && sorted[j - 1] > sorted[j]; --j) {
                t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t }
            median = n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
            printf "%-60s %7d %8d\n", what, median, sorted[n]
        }
    }' "$work/figures"

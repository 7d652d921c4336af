#!/usr/bin/env bash
# Start-up time and memory of the game beside a minimal Qt Widgets window.
#
# Under Xvfb, each program is started several times; the time runs from the
# start until its window is mapped on the screen, and the resident memory is
# read at that moment. The minimal window is built here, with the same
# compiler and Qt, so that the floor is measured on this machine.
#   bench/startup.sh [path/to/wendescheibe] [runs]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
game=$(realpath "${1:-$root/build/default/ui/wendescheibe}")
runs=${2:-7}

if [ -z "${STARTUP_IN_XVFB:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" env STARTUP_IN_XVFB=1 "$0" "$game" "$runs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/minimal.cpp" <<'CPP'
#include <QApplication>
#include <QWidget>
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Minimal");
    window.resize(434, 470);
    window.show();
    return app.exec();
}
CPP
g++ -O2 -fPIC -o "$work/minimal" "$work/minimal.cpp" $(pkg-config --cflags --libs Qt6Widgets)

# Prints "milliseconds kilobytes" for one start of the program $1 whose window is titled $2.
measure_once() {
    local start now pid rss
    start=$(date +%s%N)
    QT_QPA_PLATFORM=xcb "$1" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1; do
        sleep 0.005
    done
    now=$(date +%s%N)
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(((now - start) / 1000000)) $rss"
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

measure() {
    local i
    for ((i = 0; i < runs; ++i)); do measure_once "$1" "$2"; done >"$work/$3"
    echo "$(cut -d' ' -f1 "$work/$3" | median) $(cut -d' ' -f2 "$work/$3" | median)"
}

read -r floor_ms floor_kb < <(measure "$work/minimal" Minimal minimal.txt)
read -r game_ms game_kb < <(measure "$game" Wendescheibe game.txt)

printf '%-22s %8s %10s\n' "median of $runs runs" "ms" "RSS KiB"
printf '%-22s %8d %10d\n' "minimal Qt window" "$floor_ms" "$floor_kb"
printf '%-22s %8d %10d\n' "Wendescheibe" "$game_ms" "$game_kb"
awk -v gm="$game_ms" -v fm="$floor_ms" -v gk="$game_kb" -v fk="$floor_kb" 'BEGIN {
    printf "ratio: time %.2f, memory %.2f (goal: at most 1.30 each)\n", gm / fm, gk / fk }'

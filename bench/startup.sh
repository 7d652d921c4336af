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
# The same window with a menu bar of four titles, for context: the first text
# a program draws brings up the font machinery, which the bare window skips.
sed 's/window.show();/auto* bar = new QMenuBar(\&window);\n    for (const char* title : {"Spiel", "Einstellung", "Aktion", "Info"}) bar->addMenu(title);\n    window.show();/; s/#include <QWidget>/#include <QMenuBar>\n#include <QWidget>/' \
    "$work/minimal.cpp" >"$work/with_menu.cpp"
g++ -O2 -fPIC -o "$work/with_menu" "$work/with_menu.cpp" $(pkg-config --cflags --libs Qt6Widgets)

# Starts a program and waits for the X server to map its window: prints the
# milliseconds from the start to the map and the program's resident memory.
cat >"$work/launch.c" <<'C'
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
static long rss_kib(pid_t pid) {
    char path[64], line[256];
    long kib = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    while (f && fgets(line, sizeof line, f))
        if (sscanf(line, "VmRSS: %ld", &kib) == 1) break;
    if (f) fclose(f);
    return kib;
}
int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (!display || argc < 3) return 2;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    struct timespec start, mapped;
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        freopen("/dev/null", "w", stderr);
        execv(argv[2], argv + 2);
        _exit(127);
    }
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify) continue;
        char* name = NULL;
        int match = XFetchName(display, event.xmap.window, &name) && strcmp(name, argv[1]) == 0;
        if (name) XFree(name);
        if (match) break;
    }
    clock_gettime(CLOCK_MONOTONIC, &mapped);
    long kib = rss_kib(pid);
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    printf("%ld %ld\n", (mapped.tv_sec - start.tv_sec) * 1000 + (mapped.tv_nsec - start.tv_nsec) / 1000000, kib);
    return 0;
}
C
gcc -O2 -o "$work/launch" "$work/launch.c" -lX11

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

measure() {
    local i
    for ((i = 0; i < runs; ++i)); do "$work/launch" "$2" "$1"; done >"$work/$3"
    echo "$(cut -d' ' -f1 "$work/$3" | median) $(cut -d' ' -f2 "$work/$3" | median)"
}

read -r floor_ms floor_kb < <(measure "$work/minimal" Minimal minimal.txt)
read -r menu_ms menu_kb < <(measure "$work/with_menu" Minimal with_menu.txt)
read -r game_ms game_kb < <(measure "$game" Wendescheibe game.txt)

printf '%-22s %8s %10s\n' "median of $runs runs" "ms" "RSS KiB"
printf '%-22s %8d %10d\n' "minimal Qt window" "$floor_ms" "$floor_kb"
printf '%-22s %8d %10d\n' "  with a menu bar" "$menu_ms" "$menu_kb"
printf '%-22s %8d %10d\n' "Wendescheibe" "$game_ms" "$game_kb"
awk -v gm="$game_ms" -v fm="$floor_ms" -v gk="$game_kb" -v fk="$floor_kb" 'BEGIN {
    printf "ratio: time %.2f, memory %.2f (goal: at most 1.30 each)\n", gm / fm, gk / fk }'

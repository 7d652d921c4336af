#!/usr/bin/env bash
# The real program in a real X server with a window manager (openbox), which
# turns Alt+F4 into the close request of the title bar. Closing must win at
# once in the pause after a move and during a play-out, and the program end
# with 0; a click on "Spiel" with Shift held during the pause opens the menu
# with the file commands after it, although Shift is let go by then.
set -euo pipefail
[ -n "${SMOKE_TRACE:-}" ] && set -x
program=$(realpath "$1")
if [ -z "${SMOKE_IN_XVFB:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" env SMOKE_IN_XVFB=1 "$0" "$program"
fi

work=$(mktemp -d)
openbox --config-file /dev/null >"$work/openbox.log" 2>&1 &
manager=$!
pid=
trap 'kill $pid $manager 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1

fail() {
    echo "FAIL: $*"
    cat "$work/program.log"
    exit 1
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

start_program() {
    QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Wendescheibe$' | head -n 1) ||
        fail "the window did not appear"
    xdotool windowactivate --sync "$window"
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # Positions are taken inside the window: the menu bar above the client
    # area of 470 pixels, the board at 16, 16 in it.
    client_y=$((HEIGHT - 470))
    menu_y=$((client_y / 2))
}

at() { # x y, inside the window
    xdotool mousemove --window "$window" "$1" "$2"
}

click_square() { # column row
    at $((16 + 50 * $1 + 25)) $((client_y + 16 + 50 * $2 + 25))
    xdotool click 1
}

# Alt+F4 goes to the window manager, which asks the window to close; the
# program must be gone within seconds, with exit status 0.
close_and_time() { # what
    local start status
    start=$(now_ms)
    xdotool key alt+F4
    while kill -0 "$pid" 2>/dev/null && [ $(($(now_ms) - start)) -lt 10000 ]; do
        sleep 0.01
    done
    local took=$(($(now_ms) - start))
    kill -0 "$pid" 2>/dev/null && fail "$1: still running 10 s after the close request"
    status=0
    wait "$pid" || status=$?
    [ "$status" = 0 ] || fail "$1: exit status $status"
    # The time is measured by bench/latency_xvfb.sh; a loaded machine may
    # take seconds where a quiet one takes a tenth.
    echo "measured: closing $1: $took ms"
    [ "$took" -le 5000 ] || fail "$1: closing took $took ms"
}

start_program
click_square 4 2
sleep 0.2
close_and_time "in the pause"

start_program
# The right button on "Zieh" plays the game out.
at $((352 + 32)) $((client_y + 432 + 12))
xdotool click 3
sleep 0.2
close_and_time "during the play-out"

start_program
click_square 4 2
sleep 0.2
at 20 "$menu_y"
xdotool keydown shift click 1 keyup shift
sleep 1.5
# Down, Down: the second entry is "Laden" only where the menu shows the file
# commands; otherwise it is "Beenden", and Return would end the game.
xdotool key Down Down Return
# The dialog within ten seconds, which a loaded machine keeps.
other_windows() {
    xdotool search --onlyvisible --name '.' 2>/dev/null | while read -r w; do
        name=$(xdotool getwindowname "$w" 2>/dev/null || true)
        if [ "$w" != "$window" ] && [ -n "$name" ]; then echo "$name"; fi
    done
}
dialogs=
for ((i = 0; i < 50 && ${#dialogs} == 0; ++i)); do
    sleep 0.2
    kill -0 "$pid" 2>/dev/null || fail "the menu opened without the file commands: Return ended the game"
    dialogs=$(other_windows)
done
[ -n "$dialogs" ] || fail "no file dialog after choosing the second entry"
echo "the second entry opened: $(echo "$dialogs" | head -n 1)"
xdotool key Escape
for ((i = 0; i < 50 && ${#dialogs} > 0; ++i)); do
    sleep 0.2
    dialogs=$(other_windows)
done
[ -z "$dialogs" ] || fail "the file dialog stayed open after Escape"
close_and_time "after the file dialog"
echo "smoke test passed"

#!/usr/bin/env bash
# Starts the real program in a real X server (Xvfb), checks the board on a
# screenshot, clicks a square, and sees the stone on the screen during the
# pause before the computer's answer, and the answer after it.
set -euo pipefail

program=$(realpath "$1")
if [ -z "${SMOKE_IN_XVFB:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" env SMOKE_IN_XVFB=1 "$0" "$program"
fi

work=$(mktemp -d)
QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    cat "$work/program.log"
    exit 1
}

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Wendescheibe$' | head -n 1) ||
    fail "the window did not appear"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The client area is 470 pixels high below the menu bar; the board sits at 16, 16 in it.
board_x=$((X + 16))
board_y=$((Y + HEIGHT - 470 + 16))

shot() { import -window root "$work/$1.png"; }

# "r,g,b" of the pixel at board pixel (x, y) in a screenshot.
pixel() {
    local hex
    hex=$(convert "$work/$1.png" -crop "1x1+$((board_x + $2))+$((board_y + $3))" -depth 8 txt:- |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p')
    [ -n "$hex" ] && printf '%d,%d,%d\n' "0x${hex:0:2}" "0x${hex:2:2}" "0x${hex:4:2}"
}

# Squares whose stone, seen left of the middle of the cell, is dark red.
dark_red_squares() {
    local count=0 x y
    for x in 0 1 2 3 4 5 6 7; do
        for y in 0 1 2 3 4 5 6 7; do
            [ "$(pixel "$1" $((50 * x + 10)) $((50 * y + 25)))" = "204,0,0" ] && count=$((count + 1))
        done
    done
    echo "$count"
}

expect() { # shot x y colour what
    local got
    got=$(pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "$5: pixel ($2, $3) is $got, expected $4"
}

sleep 1
shot start
expect start 0 0 "0,0,0" "grid corner"
expect start 400 400 "0,0,0" "closing grid lines"
expect start 25 25 "255,255,255" "empty square"
expect start 175 175 "255,204,0" "stone of player 0 on (3, 3)"
expect start 175 225 "204,0,0" "stone of player 1 on (3, 4)"
expect start 225 175 "255,255,255" "last-move marker on (4, 3)"
expect start 210 175 "204,0,0" "stone of player 1 on (4, 3)"

# Player 0 takes (4, 2), which flips (4, 3); the computer answers a second later.
xdotool mousemove $((board_x + 225)) $((board_y + 125)) click 1
sleep 0.4
shot during
expect during 210 125 "255,204,0" "the human's stone before the answer"
expect during 210 175 "255,204,0" "the flipped stone before the answer"
[ "$(dark_red_squares during)" = 1 ] || fail "the computer answered before the pause ended"
# The status disc (at 24, 432 in the client area) is repainted only after the
# command, so during the pause it still shows player 0, who just moved.
expect during 20 428 "255,204,0" "the status disc before the answer"

sleep 1.6
shot after
[ "$(dark_red_squares after)" -ge 3 ] || fail "no answer from the computer after the pause"

kill -0 $pid 2>/dev/null || fail "the program ended"
echo "smoke test passed"

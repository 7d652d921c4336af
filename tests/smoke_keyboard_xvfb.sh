#!/usr/bin/env bash
# Plays by keys alone in a real X server (Xvfb): at the opening, Up shows the
# cursor on the last move, Up moves it to (4, 2), and Return puts the stone
# there; the computer answers after the pause, and a key pressed during the
# pause is handled after it. A click hides the cursor.
set -euo pipefail

# shellcheck source=tests/xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh" "$1"

# There is no window manager here: the program activates its window itself.
step "the opening board"
shot_until start "the opening board was not drawn" has_pixel start 175 175 "255,204,0"
expect start 200 175 "0,0,0" "grid line left of (4, 3)"
expect start 202 175 "204,0,0" "no cursor frame before the first arrow key"

step "arrows"
xdotool key --window "$window" Up
# The cursor frame on (4, 3), the last move: black, then cyan, inside the cell.
shot_until first "no cursor on (4, 3) after Up" has_pixel first 204 175 "0,255,255"
expect first 202 175 "0,0,0" "outer ring of the cursor on (4, 3)"
expect first 225 175 "255,255,255" "last-move marker on (4, 3) under the cursor"

xdotool key --window "$window" Up
shot_until second "the cursor did not move to (4, 2)" has_pixel second 202 125 "0,0,0"
expect second 202 175 "204,0,0" "the cursor has left (4, 3)"
[ "$(dark_red_squares second)" = 2 ] || fail "the arrow keys changed the game"

step "Return, and Left during the pause"
sent=$(now_ms)
xdotool key --window "$window" Return
# Pressed during the pause, Left waits and moves the cursor after the answer.
xdotool key --window "$window" Left
shot_until during "the stone did not appear on (4, 2)" has_pixel during 210 125 "255,204,0"
if in_the_pause "$sent"; then
    expect during 202 125 "0,0,0" "the cursor still on (4, 2) during the pause"
    expect during 225 125 "255,255,255" "last-move marker on (4, 2): the stone is put"
    expect during 210 175 "255,204,0" "the flipped stone on (4, 3) before the answer"
    [ "$(dark_red_squares during)" = 1 ] || fail "the computer answered before the pause ended"
else
    echo "the stone was seen only $(($(now_ms) - sent)) ms after Return, after the pause:" \
        "the screen during the pause is not judged this time"
fi

step "the computer's answer"
answered() { [ "$(dark_red_squares after)" -ge 3 ]; }
shot_until after "no answer from the computer after the pause" answered
shot_until after "the cursor did not reach (3, 2) once the pause was over" has_pixel after 152 125 "0,0,0"
[ "$(dark_red_squares after)" -ge 3 ] || fail "no answer from the computer after the pause"

# A click hides the cursor: the board is the drawing alone again.
step "a click"
xdotool mousemove $((board_x + 25)) $((board_y + 25)) click 1
no_cursor() { [ "$(pixel clicked 152 125)" = "$(pixel clicked 157 125)" ]; }
shot_until clicked "the cursor on (3, 2) stayed after a click" no_cursor
[ "$(dark_red_squares clicked)" -ge 3 ] || fail "the refused click changed the game"

kill -0 $pid 2>/dev/null || fail "the program ended"
echo "keyboard smoke test passed"

#!/usr/bin/env bash
# Plays by keys alone in a real X server (Xvfb): at the opening, Up shows the
# cursor on the last move, Up moves it to (4, 2), and Return puts the stone
# there; the computer answers after the pause, and a key pressed during the
# pause is handled after it. A click hides the cursor.
set -euo pipefail

# shellcheck source=tests/xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh" "$1"

# There is no window manager here: the program activates its window itself.
sleep 1
shot start
expect start 175 175 "255,204,0" "stone of player 0 on (3, 3)"
expect start 200 175 "0,0,0" "grid line left of (4, 3)"
expect start 202 175 "204,0,0" "no cursor frame before the first arrow key"

xdotool key --window "$window" Up
sleep 0.4
shot first
# The cursor frame on (4, 3), the last move: black, then cyan, inside the cell.
expect first 202 175 "0,0,0" "outer ring of the cursor on (4, 3)"
expect first 204 175 "0,255,255" "inner ring of the cursor on (4, 3)"
expect first 225 175 "255,255,255" "last-move marker on (4, 3) under the cursor"

xdotool key --window "$window" Up
sleep 0.4
shot second
expect second 202 125 "0,0,0" "outer ring of the cursor on (4, 2)"
expect second 202 175 "204,0,0" "the cursor has left (4, 3)"
[ "$(dark_red_squares second)" = 2 ] || fail "the arrow keys changed the game"

xdotool key --window "$window" Return
sleep 0.2
# Pressed during the pause, Left waits and moves the cursor after the answer.
xdotool key --window "$window" Left
sleep 0.2
shot during
expect during 202 125 "0,0,0" "the cursor still on (4, 2) during the pause"
expect during 225 125 "255,255,255" "last-move marker on (4, 2): the stone is put"
expect during 210 125 "255,204,0" "the stone of player 0 on (4, 2) before the answer"
expect during 210 175 "255,204,0" "the flipped stone on (4, 3) before the answer"
[ "$(dark_red_squares during)" = 1 ] || fail "the computer answered before the pause ended"

sleep 1.6
shot after
[ "$(dark_red_squares after)" -ge 3 ] || fail "no answer from the computer after the pause"
expect after 152 125 "0,0,0" "the cursor on (3, 2) once the pause is over"

# A click hides the cursor: the board is the drawing alone again.
xdotool mousemove $((board_x + 25)) $((board_y + 25)) click 1
sleep 0.4
shot clicked
expect clicked 152 125 "$(pixel clicked 157 125)" "no cursor on (3, 2) after a click"
[ "$(dark_red_squares clicked)" -ge 3 ] || fail "the refused click changed the game"

kill -0 $pid 2>/dev/null || fail "the program ended"
echo "keyboard smoke test passed"

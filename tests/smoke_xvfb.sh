#!/usr/bin/env bash
# Starts the real program in a real X server (Xvfb), checks the board on a
# screenshot, clicks a square, and sees the stone on the screen during the
# pause before the computer's answer, and the answer after it.
set -euo pipefail

# shellcheck source=tests/xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh" "$1"

shot_until start "the opening board was not drawn" has_pixel start 175 175 "255,204,0"
expect start 0 0 "0,0,0" "grid corner"
expect start 400 400 "0,0,0" "closing grid lines"
expect start 25 25 "255,255,255" "empty square"
expect start 175 175 "255,204,0" "stone of player 0 on (3, 3)"
expect start 175 225 "204,0,0" "stone of player 1 on (3, 4)"
expect start 225 175 "255,255,255" "last-move marker on (4, 3)"
expect start 210 175 "204,0,0" "stone of player 1 on (4, 3)"

# Player 0 takes (4, 2), which flips (4, 3); the computer answers a second later.
sent=$(now_ms)
xdotool mousemove $((board_x + 225)) $((board_y + 125)) click 1
shot_until during "the human's stone did not appear" has_pixel during 210 125 "255,204,0"
if in_the_pause "$sent"; then
    expect during 210 175 "255,204,0" "the flipped stone before the answer"
    [ "$(dark_red_squares during)" = 1 ] || fail "the computer answered before the pause ended"
    # The status disc (at 24, 432 in the client area) is repainted only after
    # the command, so during the pause it still shows player 0, who just moved.
    expect during 20 428 "255,204,0" "the status disc before the answer"
else
    echo "the stone was seen only $(($(now_ms) - sent)) ms after the click, after the pause:" \
        "the screen during the pause is not judged this time"
fi

answered() { [ "$(dark_red_squares after)" -ge 3 ]; }
shot_until after "no answer from the computer after the pause" answered

kill -0 $pid 2>/dev/null || fail "the program ended"
echo "smoke test passed"

# Shared by the smoke tests: runs the calling script again inside Xvfb,
# starts the program given as the first argument with its window, and gives
# the helpers that read the board from screenshots. Sourced, not run.
program=$(realpath "$1")
if [ -z "${SMOKE_IN_XVFB:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" env SMOKE_IN_XVFB=1 "$0" "$program"
fi

# A line for each step of the test, with the seconds since it began, so that
# whoever watches a slow run (ctest -V, the test log) sees it work. ctest
# shows a test's output only once the test has ended; where the suite runs at
# a terminal, scripts/test.sh names it in WENDESCHEIBE_STEPS_TO and the steps
# show there as they come.
step() {
    echo "step: $* (at ${SECONDS} s)"
    if [ -n "${WENDESCHEIBE_STEPS_TO:-}" ]; then
        { printf '      %s, step: %s (at %s s)\n' "$(basename "$0" .sh)" "$*" "$SECONDS" \
            >>"$WENDESCHEIBE_STEPS_TO"; } 2>/dev/null || true
    fi
}

work=$(mktemp -d)
# A test that needs services beside the program defines start_services and
# stop_services before it sources this file.
if declare -F start_services >/dev/null; then
    trap 'stop_services; rm -rf "$work"' EXIT
    start_services
fi
step "the program starts"
QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; if declare -F stop_services >/dev/null; then stop_services; fi; rm -rf "$work"' EXIT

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

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Takes screenshots as $1 until the check given after the description
# passes on one, for up to 20 seconds: a loaded machine may be slow to show
# what a quiet one shows at once.
shot_until() { # name what check...
    local name=$1 what=$2 i
    shift 2
    for ((i = 0; i < 100; ++i)); do
        shot "$name"
        "$@" && return 0
        sleep 0.2
    done
    fail "$what"
}

# Whether the pause before the computer's answer, one second from a click
# or key sent at $1, still ran when the last screenshot was taken: only then
# can a screenshot show that the answer had not come yet.
in_the_pause() { # sent-ms
    [ $(($(now_ms) - $1)) -lt 1000 ]
}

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

has_pixel() { # shot x y colour
    [ "$(pixel "$1" "$2" "$3")" = "$4" ]
}

expect() { # shot x y colour what
    local got
    got=$(pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "$5: pixel ($2, $3) is $got, expected $4"
}

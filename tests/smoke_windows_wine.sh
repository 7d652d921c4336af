#!/usr/bin/env bash
# Starts the Windows program, unpacked alone from its zip into an empty
# folder, under Wine in a real X server (Xvfb); checks that its opening board
# is pixel for pixel the one the Linux program draws, then clicks a square
# and sees the move and the computer's answer.
# Usage: smoke_windows_wine.sh ZIP LINUX_PROGRAM
set -euo pipefail
zip=$(realpath "$1")
linux_program=$(realpath "$2")
if [ -z "${SMOKE_IN_XVFB:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" env SMOKE_IN_XVFB=1 "$0" "$zip" "$linux_program"
fi

work=$(mktemp -d)
export WINEPREFIX="$work/wine" WINEDEBUG=-all
pids=()
cleanup() {
  kill "${pids[@]}" 2>/dev/null || true
  /usr/lib/wine/wineserver64 -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  cat "$work"/*.log 2>/dev/null || true
  exit 1
}

mkdir "$work/app"
unzip -q -j "$zip" '*/wendescheibe.exe' -d "$work/app"
[ "$(ls "$work/app")" = wendescheibe.exe ] || fail "the zip holds no wendescheibe.exe"
/usr/lib/wine/wine64 wineboot -i >"$work/wineboot.log" 2>&1

# Waits for the program's window and shows it; prints its X window id.
wait_for_window() {
  timeout 60 xdotool search --sync --onlyvisible --name '^Wendescheibe$' | head -n 1
}

# A screenshot of the window alone: the screen around it is black too.
shot() { import -window "$window" "$work/$1.png"; }

# The board's top-left corner on a screenshot: the topmost row holding a
# black run as long as the board is wide (401 pixels); only the board's grid
# lines are that long.
board_corner() {
  convert "$work/$1.png" -depth 8 txt:- | awk -F'[,: ]+' '
    NR == 1 { next }
    { x = $1; y = $2; black = ($0 ~ /#000000/) }
    y != row { row = y; run = 0 }
    black { if (run == 0) start = x; run++; if (run == 401) { print start, y; exit } }
    !black { run = 0 }' || true
}

# Takes screenshots as $1 until one shows the board, for up to 30 seconds:
# a loaded machine may be slow to draw the first time.
shot_board() { # name
  local i
  for ((i = 0; i < 60; ++i)); do
    shot "$1"
    [ -n "$(board_corner "$1")" ] && return 0
    sleep 0.5
  done
  fail "no board on the screenshot $1"
}

board() { # shot name
  local corner
  corner=$(board_corner "$1")
  [ -n "$corner" ] || fail "no board on the screenshot $1"
  read -r bx by <<<"$corner"
  convert "$work/$1.png" -crop "401x401+$bx+$by" +repage "$work/$2.png"
}

# Counts the squares whose stone, left of the cell's middle, has the colour.
squares() { # board colour
  local count=0 x y
  for x in 0 1 2 3 4 5 6 7; do
    for y in 0 1 2 3 4 5 6 7; do
      convert "$work/$1.png" -crop "1x1+$((50 * x + 10))+$((50 * y + 25))" -depth 8 txt:- |
        grep -qi "#$2" && count=$((count + 1))
    done
  done
  echo "$count"
}

QT_QPA_PLATFORM=xcb "$linux_program" >"$work/linux.log" 2>&1 &
pids+=($!)
window=$(wait_for_window) || fail "the Linux window did not appear"
shot_board linux
board linux linux-board
kill "${pids[0]}"
wait "${pids[0]}" 2>/dev/null || true

(cd "$work/app" && exec /usr/lib/wine/wine64 wendescheibe.exe) >"$work/windows.log" 2>&1 &
pids+=($!)
window=$(wait_for_window) || fail "the Windows window did not appear"
shot_board start
board start start-board
differ=$(compare -metric AE "$work/linux-board.png" "$work/start-board.png" null: 2>&1) || true
[ "$differ" = 0 ] || fail "the opening board differs from the Linux program's in $differ pixels"

# Player 0 takes (4, 2); the computer answers a second later.
read -r bx by < <(board_corner start)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + bx + 225)) $((Y + by + 125)) click 1
# The answer within 30 seconds, which a loaded machine keeps.
for ((i = 0; i < 30; ++i)); do
  sleep 1
  shot after
  board after after-board
  yellow=$(squares after-board ffcc00)
  red=$(squares after-board cc0000)
  [ "$red" -ge 3 ] && break
done
[ $((yellow + red)) = 6 ] || fail "after one move and its answer $yellow + $red stones, not 6"
[ "$red" -ge 3 ] || fail "no answer from the computer ($red dark red stones)"
xdotool getwindowname "$window" >/dev/null || fail "the program ended"
echo "Windows smoke test passed: the opening board as on Linux, a click played and answered"

#!/usr/bin/env bash
# Plays by keys with the screen reader Orca listening, in a real X server
# (Xvfb) on a private session bus and accessibility bus, and reads what Orca
# says from its debug file: the cursor's square after an arrow key, the
# player's move while the computer's answer is still pending, the answer, a
# refused square, the button Tab reaches and a ticked menu entry, the square
# a held arrow or fast arrows stop on once the key is let go, and that
# speech goes on after a file dialog accepted with its completion list open.
# How soon each is heard is printed for bench/latency_xvfb.sh, not judged.
# A window manager (openbox) runs, since it changes which window is active
# after a dialog. Needs the Debian packages orca, at-spi2-core, dbus-x11 and
# openbox.
set -euo pipefail

# Everything Orca says is written to its debug file, even without a speech
# server. Python buffers that file in blocks; line by line it can be read
# while Orca runs.
start_services() {
    step "the buses, openbox and Orca start"
    eval "$(dbus-launch --sh-syntax)"
    openbox >"$work/openbox.log" 2>&1 &
    window_manager=$!
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    bus_launcher=$!
    sleep 0.5
    dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:IsEnabled variant:boolean:true
    cat >"$work/run_orca.py" <<'PY'
import builtins, runpy, sys
debug_file = sys.argv[sys.argv.index('--debug-file') + 1]
plain_open = builtins.open
def open_by_lines(file, mode='r', buffering=-1, *args, **kwargs):
    if file == debug_file:
        buffering = 1
    return plain_open(file, mode, buffering, *args, **kwargs)
builtins.open = open_by_lines
sys.argv[0] = '/usr/bin/orca'
runpy.run_path('/usr/bin/orca', run_name='__main__')
PY
    mkdir "$work/orca-settings"
    # Orca speaks German, whatever the user's locale: its language comes from
    # LANGUAGE, which the C library heeds in any locale but plain C.
    LC_ALL=C.UTF-8 LANGUAGE=de /usr/bin/python3 "$work/run_orca.py" -u "$work/orca-settings" \
        --debug-file "$work/orca.out" >"$work/orca.log" 2>&1 &
    orca=$!
    local i
    for ((i = 0; i < 100; ++i)); do
        grep -q "ORCA: Startup complete" "$work/orca.out" 2>/dev/null && break
        sleep 0.2
    done
}

# Orca refuses to start while another of the same user's runs: the retry
# waits until this one has gone.
stop_services() {
    kill "$orca" "$bus_launcher" "$window_manager" "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
    local i
    for ((i = 0; i < 50; ++i)); do
        kill -0 "$orca" 2>/dev/null || break
        sleep 0.1
    done
}

if [ -n "${SMOKE_IN_XVFB:-}" ]; then
    for tool in orca dbus-launch /usr/libexec/at-spi-bus-launcher openbox; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (orca, at-spi2-core, dbus-x11, openbox)"; exit 1; }
    done
fi

# shellcheck source=tests/xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh" "$1"

# What Orca has said, one utterance a line.
spoken() { sed -n "s/.* - SPEECH OUTPUT: '\(.*\)'{.*/\1/p" "$work/orca.out"; }

# When Orca said the first line matching the pattern after the first $2
# lines, in milliseconds since the epoch, from its debug file's own time of
# day: later checks on the screen do not count.
heard_at_ms() { # pattern lines-before
    local said_at
    said_at=$(sed -n "s/^\([0-9:.]*\) - SPEECH OUTPUT: '\(.*\)'{.*/\1 \2/p" "$work/orca.out" |
        tail -n +"$(($2 + 1))" | while read -r at line; do
            if grep -Eq "$1" <<<"$line"; then echo "$at"; break; fi
        done)
    local ms
    ms=$(date -d "today $said_at" +%s%3N)
    # Past midnight, "today" is one day late.
    [ "$ms" -gt "$(now_ms)" ] && ms=$((ms - 86400000))
    echo "$ms"
}

# Prints how long after $3 (milliseconds since the epoch) Orca said what the
# pattern matches, for bench/latency_xvfb.sh.
measured() { # what pattern lines-before since-ms
    echo "measured: $1: $(($(heard_at_ms "$2" "$3") - $4)) ms"
}

# Waits until Orca says a line matching the pattern, after the first $2
# lines: up to 15 seconds, which a loaded machine needs now and then.
wait_for_speech() { # pattern lines-before what
    local i
    for ((i = 0; i < 300; ++i)); do
        spoken | tail -n +"$(($2 + 1))" | grep -Eq "$1" && return 0
        sleep 0.05
    done
    echo "Orca said:"
    spoken | tail -n +"$(($2 + 1))"
    tail -n 5 "$work/orca.log"
    fail "Orca did not say $3"
}

# Keys held as a person holds them, so that Orca's key handling sees them.
press() {
    xdotool keydown "$1"
    sleep 0.06
    xdotool keyup "$1"
}

# Presses a key and waits until Orca says what the pattern matches.
press_and_hear() { # key pattern what
    said=$(spoken | wc -l)
    press "$1"
    wait_for_speech "$2" "$said" "$3"
}

step "the board when the window opens"
wait_for_speech '^Spielbrett' 0 "the board when the window opened"
sleep 0.5

step "arrows"
press_and_hear Up '^Spalte 5, Zeile 4: Rot\.$' "the cursor's square after Up"
press_and_hear Up '^Spalte 5, Zeile 3: leer\.$' "the empty square after the second Up"

# The move is heard during the pause: the screen still waits for the answer.
step "Return, the move and the answer"
sent=$(now_ms)
press_and_hear Return '^Gelb auf Spalte 5, Zeile 3, dreht 1 Stein\.$' "the player's move"
move_heard=$(now_ms)
measured "the player's move, from Return" '^Gelb auf Spalte 5, Zeile 3' "$said" "$sent"
shot move_heard
if in_the_pause "$sent"; then
    [ "$(dark_red_squares move_heard)" = 1 ] || fail "the move was heard only after the computer's answer"
else
    echo "the move was heard $((move_heard - sent)) ms after Return, after the pause: not judged this time"
fi
wait_for_speech '^Rot auf Spalte [1-8], Zeile [1-8], dreht [1-9][0-9]* Steine?\.$' "$said" \
    "the computer's answer"
# The answer comes a second after the move: the pause is in this figure.
measured "the computer's answer, from Return" '^Rot auf Spalte' "$said" "$sent"
spoken | tail -n +"$((said + 1))" | grep -B100 '^Rot auf' | grep -q '^Gelb auf' ||
    fail "the answer was said before the move"

# Down moves the cursor onto the stone below, which the rules refuse.
step "a refused square"
press_and_hear Down '^Spalte 5, Zeile 4: ' "the square below"
press_and_hear Return '^Besetzt\.$' "the refusal of an occupied square"

# Tab reaches the button and comes back; Alt opens the menu bar, whose
# ticked entry is read as a check box with its mark; F10 opens it too.
step "Tab, Zieh and the menu bar"
press_and_hear Tab '^Zieh ' "the button after Tab"
# "Zieh" by Space, once for each side: the keys stay on the button, and
# each move is told as a notification all the same.
press_and_hear space '^Benachrichtigung Gelb auf Spalte [1-8], Zeile [1-8], dreht [1-9][0-9]* Steine?\.$' \
    "yellow's move that Zieh made, told while the keys stay on the button"
press_and_hear space '^Benachrichtigung Rot auf Spalte [1-8], Zeile [1-8], dreht [1-9][0-9]* Steine?\.$' \
    "red's move that Zieh made, told while the keys stay on the button"
press_and_hear Tab '^Spielbrett ' "the board after the second Tab"
press_and_hear Alt_L '^Spiel\.$' "the menu bar after Alt"
press_and_hear Right '^Einstellung\.$' "the second menu"
press_and_hear Down '^KI Kontrollkästchen ausgewählt\.$' "the ticked entry"
press Escape
sleep 0.5
press_and_hear Escape '^Spielbrett ' "the board once the menu is closed"
press_and_hear F10 '^Spiel\.$' "the menu bar after F10"

press Escape
sleep 0.3
press_and_hear Escape '^Spielbrett ' "the board once F10's menu is closed"

# "Laden" or "Speichern" from the "Spiel" menu, which shows them while Shift
# is held as it opens; the name typed in full leaves the dialog's completion
# list open whenever the file is there already, and Return then accepts it.
file_dialog() { # entry name
    step "\"$1\" in the file dialog: $(basename "$2")"
    press_and_hear Alt_L '^Spiel\.$' "the menu bar before $1"
    said=$(spoken | wc -l)
    xdotool keydown Shift_L
    sleep 0.05
    press Down
    sleep 0.1
    xdotool keyup Shift_L
    wait_for_speech '^Neu\.$' "$said" "the first entry of the menu"
    press_and_hear Down '^Laden\.$' "the entry Laden"
    [ "$1" = Laden ] || press_and_hear Down '^Speichern\.$' "the entry Speichern"
    press_and_hear Return "^$([ "$1" = Laden ] && echo Öffnen || echo "Speichern unter") Dialog" "the dialog of $1"
    xdotool type --delay 40 "$2"
    sleep 0.7
    said=$(spoken | wc -l)
    press Return
}

# After each dialog the board speaks again at the next arrow key.
board_speaks_after() { # what
    wait_for_speech '^Spielbrett ' "$said" "the board after $1"
    press_and_hear Left '^Spalte ' "an arrow key after $1"
}

file_dialog Speichern "$work/stand.txt"
wait_for_speech '^Gespeichert: stand\.txt\.$' "$said" "the save confirmed"
board_speaks_after "a save"
file_dialog Speichern "$work/stand.txt"
wait_for_speech '^Gespeichert: stand\.txt\.$' "$said" "the save over the same file confirmed"
board_speaks_after "a save over the same file"
file_dialog Laden "$work/stand.txt"
wait_for_speech '^Geladen: stand\.txt, 8 mal 8 Felder\. Gelb ist am Zug\.$' "$said" "what the load brought"
board_speaks_after "a load with the completion list open"

file_dialog Laden "$work/kein Brett.txt"
wait_for_speech '^Nicht geladen: Datei nicht gefunden\. Neues Spiel, 8 mal 8 Felder\. Gelb ist am Zug\.$' \
    "$said" "the refused load"
board_speaks_after "a refused load"

# The keys that read the game.
step "the keys that read the game"
press_and_hear p '^Gelb 2, Rot 2\. Gelb ist am Zug\.$' "the score and the turn"
press_and_hear l '^Noch kein Zug\.$' "that nobody has moved in the new game"
press_and_hear z '^Zeile [1-8]: ' "the cursor's row"
press_and_hear s '^Spalte [1-8]: ' "the cursor's column"
press_and_hear g '^Gelb, 2 Steine\. Zeile 4: Spalte 4\. Zeile 5: Spalte 5\.$' "where yellow stands"
press_and_hear r '^Rot, 2 Steine\. ' "where red stands"
press_and_hear 5 '^Spalte 5\.$' "the typed column"
press_and_hear 3 '^Spalte 5, Zeile 3: leer\.$' "the square typed"
press_and_hear shift+F10 '^Tasten auf dem Brett: ' "the reading keys after Shift+F10"

# A held arrow, and fast arrows, say the square they stop on once the last
# key is let go. The time from the release to the speech is printed, taken
# before xdotool lets the key go.
heard_after_release() { # pattern lines-before what
    wait_for_speech "$1" "$2" "$3"
    measured "$3" "$1" "$2" "$released"
}
step "a held arrow and fast arrows"
said=$(spoken | wc -l)
xdotool keydown Right
sleep 1.2
released=$(now_ms)
xdotool keyup Right
heard_after_release '^Rand, Spalte 8, Zeile 3: leer\.$' "$said" "the square a held arrow stopped on"
sleep 0.5
said=$(spoken | wc -l)
for column in 7 6 5 4 3; do
    xdotool keydown Left
    sleep 0.03
    [ "$column" = 3 ] && released=$(now_ms)
    xdotool keyup Left
    sleep 0.04
done
heard_after_release '^Spalte 3, Zeile 3: leer\.$' "$said" "the square fast arrows stopped on"

# F10, then Right and Left walk the menus; Return on "KI" says its new state.
step "the menus and their check boxes"
press_and_hear F10 '^Spiel\.$' "the first menu after F10"
press_and_hear Right '^KI Kontrollkästchen ausgewählt\.$' "the second menu's first entry"
press_and_hear Right '^Zieh\.$' "the third menu's first entry"
press_and_hear Left '^KI Kontrollkästchen ausgewählt\.$' "the second menu again"
press_and_hear Return '^KI aus\.$' "KI switched off"
press_and_hear F10 '^Spiel\.$' "the first menu after F10 again"
press_and_hear Right '^KI Kontrollkästchen nicht ausgewählt\.$' "the unticked entry"
press_and_hear Return '^KI an\.$' "KI switched on"
press_and_hear F10 '^Spiel\.$' "the first menu after F10 once more"
press_and_hear Right '^KI Kontrollkästchen ausgewählt\.$' "the second menu once more"
press_and_hear Down '^Muss drehen Kontrollkästchen ausgewählt\.$' "the rule switch"
press_and_hear Return '^Alarm Wendescheibe\.$' "the rule's explanation"
press_and_hear Return '^Muss drehen aus\.$' "the rule switched off, once its explanation is closed"
press_and_hear Up '^Spalte ' "an arrow key after the explanation"

# Qt's description change events reach Orca in a form it refuses; none go out.
refused=$(grep -c -e "has no attribute 'strip'" -e "bad content" "$work/orca.out" || true)
[ "$refused" = 0 ] || { grep -e "has no attribute 'strip'" -e "bad content" "$work/orca.out" | head -5; fail "Orca refused $refused events"; }

kill -0 $pid 2>/dev/null || fail "the program ended"
# Orca under load may answer the program's key reports late; counted, not failed.
echo "key reports without an answer from the screen reader: $(grep -c NoReply "$work/program.log" || true)"
echo "speech smoke test passed"

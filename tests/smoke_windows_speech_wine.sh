#!/usr/bin/env bash
# Plays the Windows program by keys under Wine in a real X server (Xvfb) and
# checks what a Windows screen reader would receive through UI Automation.
# Wine has no UI Automation client, so a stand-in for the system's
# UIAutomationCore.dll (tests/uia_recorder) takes the program's calls and
# writes each event, with what a reader would read of its element, as one
# line to a record; a small client asks the window for its root first, as a
# screen reader does when it starts, since the program raises nothing before.
# Checked from the record: the board with the focus at start; each piece of
# the board's news (arrows, moves, the computer's answer, the reading keys,
# a typed jump) as a focus event on an element of its own; the news while the
# keys are on "Zieh" (its moves, the end, "Neu" clicked) as a notification;
# "Neu" by Space as a focus event, the keys gone to the board; the menus'
# entries and the two check boxes with their state; a message box's text;
# the news after the message box and after the file dialogs; the result
# after "Simulation".
# Usage: smoke_windows_speech_wine.sh PROGRAM_EXE RECORDER_DLL ASK_ROOT_EXE
set -euo pipefail
# Everything read here is UTF-8, whatever the caller's locale.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE
program=$(realpath "$1")
recorder=$(realpath "$2")
ask_root=$(realpath "$3")
if [ -z "${SMOKE_IN_XVFB:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" env SMOKE_IN_XVFB=1 "$0" "$program" "$recorder" "$ask_root"
fi

work=$(mktemp -d)
export WINEPREFIX="$work/wine" WINEDEBUG=-all
# The recorder in place of Wine's own UI Automation; Wine's menu builder,
# which writes into the home folder, stays off.
export WINEDLLOVERRIDES="uiautomationcore=n;winemenubuilder.exe=d"
pids=()
cleanup() {
    kill "${pids[@]}" 2>/dev/null || true
    /usr/lib/wine/wineserver64 -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
started=$SECONDS

record="$work/uia.log"
fail() {
    echo "FAIL: $*"
    echo "The record's last lines:"
    tail -n 25 "$record" 2>/dev/null || true
    exit 1
}
step() { echo "ok $(printf '%3d' $((SECONDS - started))) s: $*"; }

/usr/lib/wine/wine64 wineboot -i >"$work/wineboot.log" 2>&1
cp "$recorder" "$WINEPREFIX/drive_c/windows/system32/uiautomationcore.dll"
mkdir "$work/app"
cp "$program" "$work/app/wendescheibe.exe"
# The recorder takes its file's Windows name; Wine's drive Z: is the root.
WENDESCHEIBE_UIA_LOG="Z:${record//\//\\}"
export WENDESCHEIBE_UIA_LOG

(cd "$work/app" && exec /usr/lib/wine/wine64 wendescheibe.exe) >"$work/program.log" 2>&1 &
pids+=($!)
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Wendescheibe$' | head -n 1) ||
    fail "the window did not appear"
/usr/lib/wine/wine64 "$ask_root" Wendescheibe >"$work/ask_root.log" 2>&1 ||
    fail "the window did not answer the client: $(cat "$work/ask_root.log")"

tab=$'\t'
# What the record holds after its first $1 lines.
since() { tail -n +"$(($1 + 1))" "$record" 2>/dev/null || true; }
lines() { if [ -f "$record" ]; then wc -l <"$record"; else echo 0; fi; }

# A screen reader passes over a focus event on the element it stands on
# already: news told that way is lost. The same news told again when the
# window comes back is harmless.
check_no_lost_news() {
    local lost
    lost=$(awk -F'\t' '$1 == "20005" {
            if ($6 != "id=" && $6 == id && $2 != name) print
            name = $2; id = $6
        }' "$record")
    [ -z "$lost" ] || fail "news in a focus event on the element of the one before, which a reader passes over: $lost"
}

# Waits until a line after the first $2 matches the pattern: up to 20
# seconds, which a loaded machine needs now and then under Wine.
wait_for() { # pattern lines-before what
    local i
    for ((i = 0; i < 80; ++i)); do
        if since "$2" | grep -Eq "$1"; then
            check_no_lost_news
            step "$3"
            return 0
        fi
        sleep 0.25
    done
    echo "Recorded since:"
    since "$2" | cut -c1-300
    fail "no $3"
}

# Patterns of the record's lines: a focus event on an element of that name,
# a notification carrying that text, and a window's name with its texts.
# "$any" in a name stands for any text without a tab.
any="[^${tab}]*"
focus() { echo "^20005${tab}name=$1${tab}"; }
notice() { echo "^20035${tab}.*${tab}text=$1${tab}"; }

# The board's latest news, as a pattern: the name of the last element that
# carried news in a focus event or a notification (a child of the board,
# of control type Group or Custom).
latest_news() {
    awk -F'\t' '($1 == "20005" || $1 == "20035") && ($3 == "type=50026" || $3 == "type=50025") &&
        $2 != "name=Spielbrett" { name = substr($2, 6) } END { print name }' "$record" |
        sed 's/[][\.*^$+?(){}|]/\\&/g'
}

press() { # key pattern what
    said=$(lines)
    xdotool key --clearmodifiers "$1"
    wait_for "$2" "$said" "$3"
}

wait_for "^root${tab}" 0 "the client's question for the root"
wait_for "^focused${tab}name=Spielbrett${tab}.*${tab}focus=1${tab}" 0 \
    "the board named Spielbrett with the focus at start"

# The keys go to the program's window.
xdotool mousemove --window "$window" 5 5
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 1

press Up "$(focus 'Spalte 5, Zeile 4: Rot')" "the square after Up: Spalte 5, Zeile 4: Rot"
press Up "$(focus 'Spalte 5, Zeile 3: leer')" "the empty square after the second Up"
press Return "$(focus 'Gelb auf Spalte 5, Zeile 3, dreht 1 Stein')" "the own move at once"
wait_for "$(focus 'Rot auf Spalte [1-8], Zeile [1-8], dreht [1-9][0-9]* Steine?')" "$said" \
    "the computer's answer after the pause"
press Down "$(focus "Spalte 5, Zeile 4: $any")" "the square below"
press Return "$(focus 'Besetzt')" "the refusal of an occupied square"

# The keys that read the game, and a typed jump.
press p "$(focus 'Gelb [0-9]+, Rot [0-9]+\. Gelb ist am Zug\.')" "P: the score and the turn"
press l "$(focus 'Zuletzt: Rot auf Spalte [1-8], Zeile [1-8]\.?')" "L: the last move"
press z "$(focus "Zeile 4: $any")" "Z: the cursor's row"
press s "$(focus "Spalte 5: $any")" "S: the cursor's column"
press g "$(focus "Gelb, [0-9]+ Steine?\\. Zeile $any")" "G: where yellow stands"
press r "$(focus "Rot, [0-9]+ Steine?\\. Zeile $any")" "R: where red stands"
press 5 "$(focus 'Spalte 5')" "the typed column"
press 3 "$(focus "Spalte 5, Zeile 3: (Gelb|Rot)$any")" "the square typed"
press 5 "$(focus 'Spalte 5')" "the typed column again"
press 1 "$(focus "Spalte 5, Zeile 1: $any")" "the square in the top row typed"
press Up "$(focus "Rand, Spalte 5, Zeile 1: $any")" "an arrow at the board's edge"

# "Zieh" by Space, once for each side, while the keys stay on the button:
# each move comes as a notification that carries its text.
press Tab "$(focus 'Zieh')" "the button Zieh after Tab"
press space "$(notice 'Gelb auf Spalte [1-8], Zeile [1-8], dreht [1-9][0-9]* Steine?')" \
    "Zieh's move as a notification"
press space "$(notice 'Rot auf Spalte [1-8], Zeile [1-8], dreht [1-9][0-9]* Steine?')" \
    "the computer's answer to a click as a notification"
# The board, with the keys back, tells its latest news again.
press Tab "$(focus "$(latest_news)")" "the board's latest news after the second Tab"

# F10 opens the first menu; Right and Left walk the menus, and each entry the
# keys reach is told; the two that can be ticked as check boxes with their
# state. Escape twice gives the keys back to the board.
box() { echo "^20005${tab}name=$1${tab}type=50002${tab}[^${tab}]*${tab}toggle=$2${tab}"; }
press F10 "$(focus 'Spiel')" "F10: the first menu's title"
press Right "$(box KI 1)" "Right: KI as a ticked check box"
press Right "$(focus 'Zieh')" "Right: the third menu's first entry"
press Left "$(box KI 1)" "Left: KI again"
press Down "$(box 'Muss drehen' 1)" "Down: Muss drehen as a ticked check box"
press Escape "$(focus 'Einstellung')" "Escape: the menu's title in the bar"
news=$(latest_news)
press Escape "$(focus "$news")" "Escape again: the board's latest news"

# A message box: "Muss drehen" explains itself. Its text is told with the
# window it opens; once it is closed, the board's news follows.
press F10 "$(focus 'Spiel')" "F10 before Muss drehen"
press Right "$(box KI 1)" "Right: KI"
press Down "$(box 'Muss drehen' 1)" "Down: Muss drehen"
news=$(latest_news)
press Return "^window${tab}name=Wendescheibe${tab}.*texts=Ist diese Einstellung aktiviert" \
    "the message box with its text"
wait_for "$(focus 'OK')" "$said" "the message box's button with the keys"
press Return "$(focus "$news")" "the board's latest news once the box is closed"
wait_for "$(focus 'Muss drehen aus')" "$said" "the rule's new state"
press F10 "$(focus 'Spiel')" "F10 before KI"
press Right "$(box KI 1)" "Right: KI ticked"
press Return "$(focus 'KI aus')" "KI switched off"
press F10 "$(focus 'Spiel')" "F10 before KI again"
press Right "$(box KI 0)" "Right: KI not ticked"
press Return "$(focus 'KI an')" "KI switched on"

# "Speichern" and "Laden" from the "Spiel" menu, opened with Shift held. The
# file dialog is the system's own (Wine's here), which screen readers read
# through the system's own UI Automation support, not through the program;
# the record shows what the program tells once it is closed: the board's
# latest news again, then what the command brought.
file_dialog() { # entry name what-it-brought
    press Alt_L "$(focus 'Spiel')" "Alt: the menu bar, before $1"
    said=$(lines)
    xdotool keydown Shift_L
    sleep 0.1
    xdotool key Down
    sleep 0.1
    xdotool keyup Shift_L
    wait_for "$(focus 'Neu')" "$said" "Shift and Down: the Spiel menu with the file commands"
    press Down "$(focus 'Laden')" "the entry Laden"
    [ "$1" = Laden ] || press Down "$(focus 'Speichern')" "the entry Speichern"
    xdotool key Return
    # The system's dialog tells the program nothing, and Wine gives its
    # window no name that xdotool finds: it is given time to open.
    sleep 4
    local news
    news=$(latest_news)
    said=$(lines)
    xdotool type --delay 40 "Z:${work//\//\\}\\$2"
    xdotool key Return
    wait_for "$(focus "$news")" "$said" "the board's latest news after the file dialog of $1"
    wait_for "$(focus "$3")" "$said" "what $1 brought"
}
file_dialog Speichern stand.txt 'Gespeichert: stand\.txt'
file_dialog Laden "kein Brett.txt" \
    'Nicht geladen: Datei nicht gefunden\. Neues Spiel, 8 mal 8 Felder\. Gelb ist am Zug\.' 

# "Tipp" names a square; "Simulation" plays the game out, and its end is told.
press F10 "$(focus 'Spiel')" "F10 before Tipp"
press Right "$(box KI 1)" "Right: KI"
press Right "$(focus 'Zieh')" "Right: the Aktion menu"
press Down "$(focus 'Tipp')" "Down: Tipp"
press Return "$(focus '(Tipp: Spalte [1-8], Zeile [1-8]|Kein Tipp)')" "Tipp's square"
press F10 "$(focus 'Spiel')" "F10 before Simulation"
press Right "$(box KI 1)" "Right: KI"
press Right "$(focus 'Zieh')" "Right: the Aktion menu"
press Down "$(focus 'Tipp')" "Down: Tipp"
press Down "$(focus 'Simulation')" "Down: Simulation"
press Return "$(focus 'Spiel beendet: (Gelb|Rot) gewinnt .*, [0-9]+ zu [0-9]+\.')" \
    "the result at the end of the simulation"

# With the game over "Neu" is shown. Clicked while the keys stay on "Zieh",
# it starts a new game, told as a notification. (Space on "Neu" hides the
# button with the keys on it: they go to the board, which tells the news
# as a focus event.)
press Tab "$(focus 'Zieh')" "Tab: Zieh"
press space "$(notice 'Spiel beendet: (Gelb|Rot) gewinnt .*, [0-9]+ zu [0-9]+\.')" \
    "Zieh after the end: the result as a notification"
eval "$(xdotool getwindowgeometry --shell "$window")"
said=$(lines)
# "Neu" stands at (272, 432), 65 by 25, in the client area: the 470 pixels
# below the menu bar.
xdotool mousemove $((X + 272 + 30)) $((Y + HEIGHT - 470 + 432 + 12)) click 1
wait_for "$(notice 'Neues Spiel, 8 mal 8 Felder\. Gelb ist am Zug\.')" "$said" \
    "Neu's news as a notification, clicked while the keys are on Zieh"

# Played out once more from the menu, with the keys still on "Zieh": the end
# comes as a notification. Space on "Neu" then hides the button that has the
# keys; they go to the board, and the new game is told as a focus event.
press F10 "$(focus 'Spiel')" "F10 before the second Simulation"
press Right "$(box KI 1)" "Right: KI"
press Right "$(focus 'Zieh')" "Right: the Aktion menu"
press Down "$(focus 'Tipp')" "Down: Tipp"
press Down "$(focus 'Simulation')" "Down: Simulation"
press Return "$(notice 'Spiel beendet: (Gelb|Rot) gewinnt .*, [0-9]+ zu [0-9]+\.')" \
    "the result of the second simulation as a notification"
press Tab "$(focus 'Neu')" "Tab: Neu"
press space "$(focus 'Neues Spiel, 8 mal 8 Felder\. Gelb ist am Zug\.')" \
    "Space on Neu: the new game as a focus event on the board"

xdotool getwindowname "$window" >/dev/null || fail "the program ended"
echo "Windows speech smoke test passed in $((SECONDS - started)) s"

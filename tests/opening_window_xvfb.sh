#!/usr/bin/env bash
# Starts the program given in a real X server (Xvfb) and writes its opening
# window, once drawn and steady, as a PNG to the file named in
# OPENING_WINDOW_TO, for a comparison pixel for pixel with another build's.
# Usage: OPENING_WINDOW_TO=FILE.png opening_window_xvfb.sh PROGRAM
set -euo pipefail
: "${OPENING_WINDOW_TO:?names the PNG file to write}"

# shellcheck source=tests/xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh" "$1"

shot_until start "the opening board was not drawn" has_pixel start 175 175 "255,204,0"
# The window's picture once two grabs a moment apart agree, so that a
# repaint still on its way (slow under an emulator) is not taken half done.
window_shot() { import -window "$window" "$work/$1.png"; }
steady() {
    window_shot second
    sleep 0.5
    window_shot first
    cmp -s <(convert "$work/first.png" rgb:-) <(convert "$work/second.png" rgb:-)
}
for ((i = 0; i < 20; ++i)); do
    if steady; then
        cp "$work/first.png" "$OPENING_WINDOW_TO"
        echo "opening window of $(basename "$program"): $(identify -format '%w x %h' "$OPENING_WINDOW_TO")"
        exit 0
    fi
done
fail "the opening window did not come to rest"

#!/usr/bin/env bash
# The real program under a virtual X server: it starts in a small collection,
# its window appears with the menu bar, the glyph and the search box; Alt+O,
# Esc, Enter, Enter tick nothing unseen; a search typed into it and entered
# writes the results page and asks the desktop to open it (a stand-in
# xdg-open on PATH records the request), and File > Exit closes it and writes
# the reader's settings.
# Usage: window_smoke_test.sh VOLSCOUT [--screenshot FILE COLLECTION WORD]
# With --screenshot it starts in COLLECTION instead, types WORD and saves a
# picture of the window to FILE. Exits 77 (skipped) without Xvfb or xdotool.
set -euo pipefail

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
screenshot=""
if [ "${1:-}" = "--screenshot" ]; then
    screenshot=$(realpath -m "$2")
    collection=$(realpath "$3")
    word=$4
fi

source "$(dirname "${BASH_SOURCE[0]}")/smoke_support.sh"
if [ -n "$screenshot" ] && ! command -v import >/dev/null; then
    echo "SKIPPED: import is missing (scripts/install-deps imagemagick installs it)"
    exit 77
fi

# The collection, unless one was given.
if [ -z "$screenshot" ]; then
    collection=$work/disc
    mkdir -p "$collection/notes"
    printf '<HTML><HEAD><TITLE>Grey Heron</TITLE></HEAD><BODY>A heron stood.</BODY></HTML>\r\n' \
        >"$collection/heron.htm"
    printf '<HTML><HEAD><TITLE>Mute Swan</TITLE></HEAD><BODY>Swans.</BODY></HTML>\r\n' \
        >"$collection/notes/swan.htm"
    word=heron
fi

start_display
start_program "$program" "$collection"

await xdotool search --onlyvisible --name "^volscout" ||
    fail "no window appeared; the program said: $(cat "$work/volscout.log")"
window=$(xdotool search --onlyvisible --name "^volscout" | head -n1)
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window at $X,$Y, $WIDTH x $HEIGHT: $(xdotool getwindowname "$window")"
[ "$WIDTH" -ge 200 ] && [ "$HEIGHT" -ge 60 ] || fail "the window is $WIDTH x $HEIGHT"

focus "$window"
if [ -z "$screenshot" ]; then
    # Esc closing a menu opened with Alt+O gives the keyboard back to the
    # search box: Enter then opens no menu unseen, and a second Enter ticks no
    # Match Case there (the box is still empty, so neither searches).
    xdotool key alt+o
    sleep 0.3
    xdotool key Escape
    sleep 0.3
    xdotool key Return
    sleep 0.3
    xdotool key Return
    sleep 0.3
fi
xdotool type --delay 20 "$word"
sleep 0.3

if [ -n "$screenshot" ]; then
    mkdir -p "$(dirname "$screenshot")"
    import -window "$window" "$screenshot"
    echo "screenshot: $screenshot"
    exit 0
fi

xdotool key Return
page=$work/data/volscout/\$Search.html
await test -s "$work/opened" || fail "nothing was opened; the program said: $(cat "$work/volscout.log")"
[ -f "$page" ] || fail "no results page at $page"
grep -q 'Search Results: “heron” (1)' "$page" || fail "unexpected page: $(cat "$page")"
grep -q 'heron.htm' "$page" || fail "the page does not list heron.htm"
grep -q 'swan.htm' "$page" && fail "the page lists swan.htm"
opened=$(head -n1 "$work/opened")
case "$opened" in
    "$page" | "file://$page" | "file://${page//\$/%24}") ;;
    *) fail "the opener was asked for '$opened', not the page $page" ;;
esac
echo "the results page was written and opened: $opened"

# File > Exit closes the program, which writes the settings.
xdotool key alt+f
sleep 0.3
xdotool key x
await test -s "$collection/volscout.ini" || fail "File > Exit wrote no settings"
grep -q '^srchtext=heron' "$collection/volscout.ini" || fail "settings: $(cat "$collection/volscout.ini")"
grep -q '^case=n' "$collection/volscout.ini" || fail "Match Case was ticked unseen: $(cat "$collection/volscout.ini")"
await sh -c "! kill -0 $app" || fail "the program is still running after File > Exit"
wait "$app" || fail "the program ended with status $?"
app=""
echo "File > Exit closed the window and saved the settings"

#!/usr/bin/env bash
# The configuration editor in the real program under a virtual X server: in a
# collection with the editor's help file, Ctrl+F7 opens the editor on
# VOLSCOUT.CFG, a new title is typed over the file's text, and Ctrl+R saves
# it and restarts: a second copy comes up with the new title, and the first
# one ends after writing the reader's settings. File > Exit then closes the
# second copy.
# Usage: editor_smoke_test.sh VOLSCOUT
# Exits 77 (skipped) without Xvfb or xdotool.
set -euo pipefail

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

source "$(dirname "${BASH_SOURCE[0]}")/smoke_support.sh"
second=""
before_cleanup() {
    [ -n "$second" ] && alive "$second" && kill "$second" 2>/dev/null
}

# A process is alive: neither gone nor a zombie waiting to be reaped (the
# second copy is started detached, and no parent of ours reaps it).
alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "${state:0:1}" != Z ]
}

# The collection: a configuration with a title and the editor's help file (its
# presence unlocks Ctrl+F7).
collection=$work/disc
mkdir -p "$collection"
printf 'TITLE=Fenwick Marsh\r\nEXT=htm\r\n' >"$collection/VOLSCOUT.CFG"
: >"$collection/volsccfg.hlp"

start_display
start_program "$program" "$collection"

await xdotool search --onlyvisible --name "^Fenwick Marsh" ||
    fail "no window titled from the configuration; the program said: $(cat "$work/volscout.log")"
window=$(xdotool search --onlyvisible --name "^Fenwick Marsh" | head -n1)
focus "$window"
# Ctrl held while F7 goes down and up, as a person presses it.
xdotool keydown ctrl
sleep 0.2
xdotool key F7
sleep 0.2
xdotool keyup ctrl

await xdotool search --onlyvisible --name "^Edit VOLSCOUT Configuration" ||
    fail "Ctrl+F7 opened no editor; the program said: $(cat "$work/volscout.log")"
editor=$(xdotool search --onlyvisible --name "^Edit VOLSCOUT Configuration" | head -n1)
echo "Ctrl+F7 opened the editor: $(xdotool getwindowname "$editor")"
focus "$editor"
xdotool key ctrl+a
xdotool type --delay 20 "TITLE=Heron Survey"
sleep 0.3
xdotool key ctrl+r

# The first copy saves, starts the second, hides, waits two seconds and ends.
saved() { [ "$(cat "$collection/VOLSCOUT.CFG")" = "TITLE=Heron Survey" ]; }
await saved ||
    fail "the configuration was not saved: $(cat "$collection/VOLSCOUT.CFG")"
await xdotool search --onlyvisible --name "^Heron Survey" ||
    fail "no second copy with the new title; the program said: $(cat "$work/volscout.log")"
restarted=$(xdotool search --onlyvisible --name "^Heron Survey" | head -n1)
second=$(xdotool getwindowpid "$restarted")
[ -n "$second" ] && [ "$second" != "$app" ] || fail "the new window belongs to process '$second'"
echo "a second copy ($second) came up: $(xdotool getwindowname "$restarted")"

for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the first copy is still running after the restart"
wait "$app" || fail "the first copy ended with status $?"
app=""
[ -s "$collection/volscout.ini" ] || fail "the first copy wrote no settings"
echo "the first copy ended and saved the settings"

# File > Exit closes the second copy.
focus "$restarted"
xdotool key alt+f
sleep 0.3
xdotool key x
for _ in $(seq 200); do alive "$second" || break; sleep 0.1; done
alive "$second" && fail "the second copy is still running after File > Exit"
second=""
echo "File > Exit closed the second copy"

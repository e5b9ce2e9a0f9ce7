# shellcheck shell=bash
# What the smoke tests share: the real program run in a folder of its own under
# a virtual X server of its own, with a stand-in for the desktop's opener
# (recording each request in $work/opened), and everything ended and removed
# afterwards. Sourced by the *_smoke_test.sh scripts, which set -euo pipefail
# first; a script that starts more processes defines before_cleanup to end them.

# Exits 77 (skipped) unless Xvfb and xdotool are installed.
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is missing (scripts/install-deps xvfb xauth xdotool installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb=""
app=""
cleanup() {
    local status=$?
    if declare -F before_cleanup >/dev/null; then before_cleanup || true; fi
    [ -n "$app" ] && kill "$app" 2>/dev/null && { wait "$app" 2>/dev/null || true; }
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && { wait "$xvfb" 2>/dev/null || true; }
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Waits up to 20 s for a command to succeed (a loaded machine, a sanitizer build).
await() {
    for _ in $(seq 200); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# The folders the program's per-user data goes to, and the stand-in opener.
mkdir -p "$work/bin" "$work/data" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cat >"$work/bin/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
OPENER
chmod +x "$work/bin/xdg-open"

# Gives a window the keyboard; with no window manager, directly.
focus() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
    sleep 0.5
}

# Starts a display of our own and points DISPLAY at it. Without -noreset the
# server resets when its last client leaves (xdotool's check below), and a
# program connecting during that reset is refused: "could not connect".
start_display() {
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    exec 3>&-
    await test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=:$(head -n1 "$work/display")
    await xdotool getmouselocation || fail "the display $DISPLAY does not answer"
}

# Starts PROGRAM in the folder COLLECTION, away from any desktop session, its
# output in $work/volscout.log; its process id goes to $app.
start_program() {
    (
        cd "$2"
        export PATH=$work/bin:$PATH XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
        export XDG_RUNTIME_DIR=$work/runtime
        export QT_QPA_PLATFORM=xcb
        unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
        exec "$1"
    ) >"$work/volscout.log" 2>&1 &
    app=$!
}

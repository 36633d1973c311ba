# Helpers for driving the editor in a real window on a virtual display: sourced by the
# end-to-end journeys. Every wait is bounded, so a journey fails instead of hanging.

# On a failure the screen is kept as a picture beside the build, to see what went wrong.
fail() {
    echo "FAILED: $*" >&2
    if [ -n "${DISPLAY:-}" ] && [ -n "${FAILURE_PICTURE:-}" ]; then
        import -window root "$FAILURE_PICTURE" 2>/dev/null && echo "screen: $FAILURE_PICTURE" >&2
    fi
    exit 1
}

# The shared virtual display of the run command: a free number chosen by Xvfb, ready on return.
# shellcheck source=scripts/virtual-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"

start_display() {
    start_virtual_display || fail "the virtual display did not start"
}

stop_display() { stop_virtual_display; }

# start_editor ARGS...: starts the editor and waits for its main window; sets EDITOR_PID, MAIN.
start_editor() {
    "$APP/hmktlx" "$@" >"$WORK/editor.log" 2>&1 &
    EDITOR_PID=$!
    MAIN=$(wait_for_window "$EDITOR_PID" "^HMK Strategic Map Editor 1.1b$") ||
        fail "the editor's window did not appear: $(tail -n 5 "$WORK/editor.log")"
}

# The newest visible window of the editor other than the main one (a box or a dialog).
other_window() {
    xdotool search --onlyvisible --pid "$EDITOR_PID" 2>/dev/null | grep -vx "$MAIN" | tail -n 1 || true
}

wait_other_window() {
    local window=""
    for _ in $(seq 100); do
        window=$(other_window)
        [ -n "$window" ] && { echo "$window"; return 0; }
        sleep 0.1
    done
    fail "no box or dialog appeared: $1"
}

wait_no_other_window() {
    for _ in $(seq 100); do
        [ -z "$(other_window)" ] && return 0
        sleep 0.1
    done
    fail "a box or dialog stayed open: $1"
}

# type_into_window WINDOW KEYS...: gives the window the keyboard and presses keys.
keys_to() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window"
    xdotool key --delay 40 "$@"
}

type_to() {
    xdotool windowfocus --sync "$1"
    xdotool type --delay 30 "$2"
}

# confirm_box WHAT: presses OK in the box that must be open now.
confirm_box() {
    local box
    box=$(wait_other_window "$1")
    keys_to "$box" Return
    wait_gone "$box" "$1"
}

# click X Y: a left click at the main window's client position.
click() {
    xdotool mousemove --window "$MAIN" "$1" "$2"
    sleep 0.1
    xdotool click 1
    sleep 0.2
}

# choose_file PATH: types a path into the file dialog that must be open now and accepts it.
choose_file() {
    local dialog
    dialog=$(wait_other_window "file dialog")
    sleep 0.3
    keys_to "$dialog" ctrl+a
    type_to "$dialog" "$1"
    keys_to "$dialog" Return
    wait_gone "$dialog" "file dialog"
}

# wait_gone WINDOW WHAT: waits until that window is no longer shown.
wait_gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --pid "$EDITOR_PID" 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    fail "it stayed open: $2"
}

close_editor() {
    python3 "$HERE/close_window.py" "$MAIN"
    for _ in $(seq 100); do
        kill -0 "$EDITOR_PID" 2>/dev/null || { wait "$EDITOR_PID" || true; return 0; }
        sleep 0.1
    done
    fail "the editor did not close"
}

screenshot() { import -window root "$1"; }

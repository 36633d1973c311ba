# A virtual X display for the editor's window: sourced by show-on-virtual-display and by the
# end-to-end journeys.
#
# Xvfb picks a free display number itself and writes it to us (-displayfd) only once it accepts
# clients, so two runs never race for a number and nobody connects too early. -noreset keeps the
# server from resetting when its first client leaves, which would drop the next one to connect.
# Every wait is bounded; a failure says plainly what went wrong, on stderr, and returns 1.

VIRTUAL_DISPLAY_PID=""
VIRTUAL_DISPLAY_DIR=""

# start_virtual_display: starts Xvfb and exports DISPLAY once the display accepts clients.
start_virtual_display() {
    local number="" waited
    if ! command -v Xvfb >/dev/null; then
        echo "Xvfb is not installed (scripts/install-deps installs it)." >&2
        return 1
    fi
    VIRTUAL_DISPLAY_DIR=$(mktemp -d /tmp/hmktlx-display-XXXXXX)
    : >"$VIRTUAL_DISPLAY_DIR/number"
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp \
        3>"$VIRTUAL_DISPLAY_DIR/number" >"$VIRTUAL_DISPLAY_DIR/log" 2>&1 &
    VIRTUAL_DISPLAY_PID=$!
    # Up to 10 seconds; Xvfb writes the number and its newline in one go.
    for ((waited = 0; waited < 200; waited++)); do
        if read -r number <"$VIRTUAL_DISPLAY_DIR/number" && [ -n "$number" ]; then
            break
        fi
        number=""
        if ! kill -0 "$VIRTUAL_DISPLAY_PID" 2>/dev/null; then
            echo "The virtual display did not start; Xvfb said:" >&2
            tail -n 5 "$VIRTUAL_DISPLAY_DIR/log" >&2
            stop_virtual_display
            return 1
        fi
        sleep 0.05
    done
    if [ -z "$number" ]; then
        echo "The virtual display did not accept clients within 10 seconds." >&2
        stop_virtual_display
        return 1
    fi
    export DISPLAY=":$number"
    # Qt wants a private runtime folder; without one it warns on every start.
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        mkdir -m 700 "$VIRTUAL_DISPLAY_DIR/runtime"
        export XDG_RUNTIME_DIR=$VIRTUAL_DISPLAY_DIR/runtime
    fi
}

# stop_virtual_display: ends the Xvfb started above (only that one) and removes its files.
stop_virtual_display() {
    if [ -n "$VIRTUAL_DISPLAY_PID" ]; then
        kill "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true
        wait "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true
        VIRTUAL_DISPLAY_PID=""
    fi
    if [ -n "$VIRTUAL_DISPLAY_DIR" ]; then
        rm -rf "$VIRTUAL_DISPLAY_DIR"
        VIRTUAL_DISPLAY_DIR=""
    fi
}

# wait_for_window PID TITLE: prints the id of the first visible window whose name matches TITLE
# (an extended regular expression) once the program PID shows it. Fails when the program ends
# first or after 15 seconds.
wait_for_window() {
    local pid=$1 title=$2 window waited
    for ((waited = 0; waited < 150; waited++)); do
        window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1 || true)
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "The program ended before it showed its window." >&2
            return 1
        fi
        sleep 0.1
    done
    echo "The program showed no window within 15 seconds." >&2
    return 1
}

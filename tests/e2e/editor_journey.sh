#!/usr/bin/env bash
# A modder's day with the editor, in a real window on a virtual display, driven with the mouse
# and keyboard: edit sectors on the map and save the map data file through the real save
# dialog; start with a game executable, a map data file and a picture on the command line,
# move a mine on the map and save it into the executable; close, and bring the files back
# with "Last Session". Checks the files on disk and a screenshot.
# Usage: editor_journey.sh BUILD_DIR
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "$1" && pwd)
WORK=$(mktemp -d /tmp/hmktlx-journey-XXXXXX)
APP=$WORK/app
FAILURE_PICTURE=$BUILD/journey-failure.png
# shellcheck source=tests/e2e/x11_session.sh
source "$HERE/x11_session.sh"
trap 'stop_display; kill "${EDITOR_PID:-0}" 2>/dev/null || true; [ -n "${KEEP_JOURNEY:-}" ] || rm -rf "$WORK"' EXIT

mkdir -p "$APP" "$WORK/out"
cp "$BUILD/hmktlx" "$BUILD"/tlx_* "$BUILD/readme.htm" "$APP/"
start_display

# Client positions of what the journey clicks (the window's fixed design).
sector_x() { python3 -c "print(int(8 + 27.8 * $1 + 13.9))"; }
sector_y() { python3 -c "print(int(8 + 23.7 * $1 + 11.85))"; }
click_sector() { click "$(sector_x "$2")" "$(sector_y "$1")"; }  # row, column
SECTOR_TAB=(669 20)
# The sector page's fields (the text part of the combo boxes).
SECTOR_TYPE=(700 67)
WAY_NORTH=(700 99)
YELLOW=(725 243)
RED=(725 275)
BLACK=(725 307)
# edit_field NAME TEXT: clicks into the field, selects what it holds and types over it.
edit_field() {
    local -n at=$1
    click "${at[@]}"
    keys_to "$MAIN" ctrl+a
    type_to "$MAIN" "$2"
}
# wheel_over NAME: one notch of the mouse wheel, towards the user, with the pointer on the field.
wheel_over() {
    local -n at=$1
    xdotool mousemove --window "$MAIN" "${at[@]}"
    sleep 0.1
    xdotool click 5
    sleep 0.2
}
SAVE_ADDITIONAL=(709 580)
OPEN_BASIC=(549 500)
SAVE_BASIC=(709 500)
LAST_SESSION=(629 396)

# --- 1. Edit sector C5 on the map and save the map data file as "journey".
start_editor
sleep 0.5
[ -z "$(other_window)" ] || fail "a start-up message appeared with the default files"
click "${SECTOR_TAB[@]}"
click_sector 3 5                          # C5
edit_field SECTOR_TYPE "water"
edit_field WAY_NORTH "Plains, road"
edit_field YELLOW "12"
edit_field RED "34"
edit_field BLACK "56"
wheel_over WAY_NORTH                      # the focus is elsewhere: the way stays as typed
click_sector 3 6                          # C6: stores C5
click "${SAVE_ADDITIONAL[@]}"             # no file yet: the save dialog
choose_file "$WORK/out/journey"
confirm_box "saved message"
xdotool mousemove --window "$MAIN" 200 500     # onto Memo2, which hides the hover label
sleep 0.3
screenshot "$WORK/first.png"
xdotool getwindowgeometry "$MAIN" | grep -q "Geometry: 840x611" || fail "the window's size"
close_editor

python3 - "$APP/tlx_add.dat" "$WORK/out/journey.bin" <<'PY' || fail "the saved map data file"
import sys
defaults, saved = (open(p, "rb").read() for p in sys.argv[1:3])
assert len(saved) == 2304, len(saved)
c5 = (3 - 1) * 16 + 5 - 1
record = saved[9 * c5: 9 * c5 + 9]
expected = bytearray(defaults[9 * c5: 9 * c5 + 9])
expected[0] = 15                        # way north: Plains, road
expected[4] = 7                         # type: Water
expected[5], expected[6], expected[7] = 34, 56, 12   # red, black, yellow
assert record == bytes(expected), (list(record), list(expected))
assert saved[:9 * c5] == defaults[:9 * c5] and saved[9 * c5 + 9:] == defaults[9 * c5 + 9:]
PY
# The default map stands in the map area at its own size, pixel for pixel, beside the strips.
/usr/bin/convert "$WORK/first.png" -crop 440x375+$((111 + 8 + 32))+$((43 + 8 + 29)) +repage "$WORK/map_shown.png"
/usr/bin/convert "$APP/tlx_map.bmp" -crop 440x375+32+29 +repage "$WORK/map_file.png"
differing=$(/usr/bin/compare -metric AE "$WORK/map_shown.png" "$WORK/map_file.png" null: 2>&1 || true)
[ "$differing" = "0" ] || fail "the map area differs from tlx_map.bmp in $differing pixels"

# --- 2. Start with a game executable, the saved map and a picture on the command line.
python3 - "$WORK/out/game.exe" <<'PY'
import sys
size, signature_at = 2719775, 2065840                 # the German 1.05 build
with open(sys.argv[1], "wb") as f:
    f.truncate(size)
    f.seek(signature_at)
    f.write("Release".encode("utf-16-le"))
PY
/usr/bin/convert -size 64x48 gradient:navy-gold -colors 200 "PCX:$WORK/out/picture.pcx"
start_editor -exe "$WORK/out/game.exe" -bin "$WORK/out/journey.bin" -pcx "$WORK/out/picture.pcx"
confirm_box "basic settings loaded"
confirm_box "additional data loaded"
wait_no_other_window "a quiet picture load"
click_sector 10 9                         # J9 for mine 1, on "Basic Settings"
click "${SAVE_BASIC[@]}"
confirm_box "basic data saved"
close_editor
python3 - "$WORK/out/game.exe" <<'PY' || fail "the mine saved into the executable"
import sys
with open(sys.argv[1], "rb") as f:
    f.seek(2507656)                     # mine block of the German 1.05 build
    mine = f.read(6)
assert mine[0] == 9 and mine[2] == 10, list(mine)
PY
session=$(cat -v "$APP/hmktlx.ini")
expected=$(printf '[hmktlx.ini]^M\nexe=%s^M\nbin=%s^M\npcx=%s^M' "$WORK/out/game.exe" "$WORK/out/journey.bin" "$WORK/out/picture.pcx")
[ "$session" = "$expected" ] || fail "the session file: $session"

# --- 3. "Last Session" brings the three files back.
start_editor
click "${LAST_SESSION[@]}"
confirm_box "the last session question"
confirm_box "basic settings loaded"
confirm_box "additional data loaded"
confirm_box "map image loaded"
close_editor
[ "$(cat -v "$APP/hmktlx.ini")" = "$expected" ] || fail "the session after Last Session"
echo "editor journey: passed"

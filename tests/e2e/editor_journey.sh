#!/usr/bin/env bash
# A modder's day with the editor, in a real window on a virtual display, driven with the mouse
# and keyboard: edit sectors on the map and save the map data file through the real save
# dialog, and see the map data drawn over the map (Ctrl+M; its screenshot is kept); start with
# a game executable, a map data file and a picture on the command line, move a mine on the map
# and save it into the executable with the shipped payloads (only the blocks change, the
# original is kept as a backup, asking for the patch writes nothing); close, and bring the files
# back with "Last Session"; edit again and close, answering the question about the unsaved edit.
# Checks the files on disk and a screenshot.
# Usage: editor_journey.sh BUILD_DIR
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "$1" && pwd)
WORK=$(mktemp -d /tmp/hmktlx-journey-XXXXXX)
# The journey's own state folder: no recovery file of another run, or of the user's, is offered.
export XDG_STATE_HOME=$WORK/state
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
PATCH_BOX=(560 49)                        # "Enable additional settings"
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
cp "$WORK/first.png" "$BUILD/journey-window.png"     # kept, to see the window as the user did
xdotool getwindowgeometry "$MAIN" | grep -q "Geometry: 840x611" || fail "the window's size"
# The map data drawn over the map: Ctrl+M switches it on. C5's way north, a road now, runs
# from its middle towards its top edge in the road colour (the edge itself is marked, as the
# way back is no road); the rest of the window stays as it was.
keys_to "$MAIN" ctrl+m
xdotool mousemove --window "$MAIN" 300 300     # the sector under the pointer is framed
sleep 0.5
screenshot "$BUILD/journey-overlay.png"
c5_road_north=$(python3 -c "
r, c = 3, 5
xs = [x for x in range(473) if int(x * 0.0359712230215827338) == c]
ys = [y for y in range(405) if int(y * 0.0421940928270042194) == r]
print(111 + 8 + (xs[0] + xs[-1] + 1) // 2, 43 + 8 + ys[0] + 5)")
read -r x y <<<"$c5_road_north"
colour=$(/usr/bin/convert "$BUILD/journey-overlay.png" -format "%[pixel:p{$x,$y}]" info:)
[ "$colour" = "srgb(255,212,0)" ] || fail "C5's road north is drawn in $colour"
/usr/bin/convert "$BUILD/journey-overlay.png" -crop 340x611+$((111 + 500))+43 +repage "$WORK/right_on.png"
/usr/bin/convert "$WORK/first.png" -crop 340x611+$((111 + 500))+43 +repage "$WORK/right_off.png"
differing=$(/usr/bin/compare -metric AE "$WORK/right_on.png" "$WORK/right_off.png" null: 2>&1 || true)
[ "$differing" = "0" ] || fail "the overlay changed the window beside the map in $differing pixels"
keys_to "$MAIN" ctrl+m                         # and off again: the picture as before
xdotool mousemove --window "$MAIN" 200 500
sleep 0.5
screenshot "$WORK/off_again.png"
differing=$(/usr/bin/compare -metric AE "$WORK/off_again.png" "$WORK/first.png" null: 2>&1 || true)
[ "$differing" = "0" ] || fail "with the overlay off again the screen differs in $differing pixels"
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
# The German 1.05 build, unpatched, with code of its own in its three patch areas.
python3 - "$WORK/out/game.exe" <<'PY'
import sys
size, signature_at = 2719775, 2065840
with open(sys.argv[1], "wb") as f:
    f.truncate(size)
    f.seek(signature_at)
    f.write("Release".encode("utf-16-le"))
    for offset, length in ((1697216, 576), (1706624, 80), (2230788, 56)):
        f.seek(offset)
        f.write(bytes((offset + i) % 251 + 1 for i in range(length)))
PY
cp "$WORK/out/game.exe" "$WORK/original.exe"
/usr/bin/convert -size 64x48 gradient:navy-gold -colors 200 "PCX:$WORK/out/picture.pcx"
start_editor -exe "$WORK/out/game.exe" -bin "$WORK/out/journey.bin" -pcx "$WORK/out/picture.pcx"
confirm_box "basic settings loaded"
confirm_box "additional data loaded"
wait_no_other_window "a quiet picture load"
click_sector 10 9                         # J9 for mine 1, on "Basic Settings"
click "${SAVE_BASIC[@]}"                  # the box is clear: the executable is unpatched
confirm_box "basic data saved"
# The shipped payloads hold no patch code: asking for the patch writes nothing and says so.
click_sector 11 3                         # K3, which a save would write
click "${PATCH_BOX[@]}"
click "${SAVE_BASIC[@]}"
confirm_box "the report that tlx_patch.dat holds no patch code"
# The refused save left K3 unsaved: closing asks, and Discard (next after Save All) drops it.
python3 "$HERE/close_window.py" "$MAIN"
question=$(wait_other_window "the unsaved changes question")
keys_to "$question" Tab Return
wait_gone "$question" "the unsaved changes question"
wait_editor_ended
python3 - "$WORK/original.exe" "$WORK/out/game.exe" "$WORK/out/game.exe.bak" <<'PY' ||
import sys
original, saved, backup = (open(p, "rb").read() for p in sys.argv[1:4])
assert backup == original, "the backup holds the original"
assert len(saved) == len(original)
enemy_block, mine_block, income_block = 2504288, 2507656, 2507700   # German 1.05
assert saved[mine_block] == 9 and saved[mine_block + 2] == 10, list(saved[mine_block:mine_block + 6])
# Only the three blocks changed: every other byte, the patch areas' code among them, is the
# original's.
for start, end in ((0, enemy_block), (enemy_block + 540, mine_block),
                   (mine_block + 36, income_block), (income_block + 24, len(saved))):
    assert saved[start:end] == original[start:end], (start, end)
PY
    fail "the executable saved with the shipped payloads"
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

# --- 4. Edit C5 again and close: the editor asks about the unsaved edit. Cancel keeps it
# open; Save All (the default answer) saves the side that changed, the map data file, and
# closes.
start_editor -exe "$WORK/out/game.exe" -bin "$WORK/out/journey.bin"
confirm_box "basic settings loaded"
confirm_box "additional data loaded"
click "${SECTOR_TAB[@]}"
click_sector 3 5                          # C5
edit_field SECTOR_TYPE "hills"
# Shift+click E7: the rectangle C5..E7 is chosen and drawn, and a count typed goes to all nine;
# Ctrl+Z and Ctrl+Y in the field undo and redo its typing, and the nine sectors follow.
pixel() { /usr/bin/convert "$1" -format "%[pixel:p{$((111 + $(sector_x "$3"))),$((43 + $(sector_y "$2")))}]" info:; }
screenshot "$WORK/before_selection.png"
xdotool mousemove --window "$MAIN" "$(sector_x 7)" "$(sector_y 5)"
sleep 0.1
xdotool keydown shift click 1 keyup shift
sleep 0.3
edit_field RED "99"
sleep 0.3
screenshot "$BUILD/journey-selection.png"
[ "$(pixel "$WORK/before_selection.png" 4 6)" != "$(pixel "$BUILD/journey-selection.png" 4 6)" ] ||
    fail "the chosen sector D6 is not drawn as chosen"
[ "$(pixel "$WORK/before_selection.png" 4 9)" = "$(pixel "$BUILD/journey-selection.png" 4 9)" ] ||
    fail "D9, not chosen, changed on the screen"
echo "journey: the selection's screenshot is $BUILD/journey-selection.png"
keys_to "$MAIN" ctrl+z ctrl+y
python3 "$HERE/close_window.py" "$MAIN"
question=$(wait_other_window "the unsaved changes question")
keys_to "$question" Escape
wait_gone "$question" "the unsaved changes question"
sleep 0.3
kill -0 "$EDITOR_PID" 2>/dev/null || fail "a cancelled close ended the editor"
python3 "$HERE/close_window.py" "$MAIN"
confirm_box "the unsaved changes question"
confirm_box "additional data saved"
wait_editor_ended
python3 - "$WORK/out/journey.bin" <<'PY' || fail "the map data file saved on closing"
import sys
saved = open(sys.argv[1], "rb").read()
c5 = (3 - 1) * 16 + 5 - 1
assert len(saved) == 2304 and saved[9 * c5 + 4] == 8, list(saved[9 * c5: 9 * c5 + 9])  # Hills
for row in range(3, 6):                 # C..E
    for column in range(1, 17):
        red = saved[9 * ((row - 1) * 16 + column - 1) + 5]
        assert (red == 99) == (5 <= column <= 7), (row, column, red)
PY
echo "editor journey: passed"

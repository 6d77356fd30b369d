#!/usr/bin/env bash
# Typing into a text cell on the page, in the running program under Xvfb: the lesson
# tests/linux/data/FrameMeshes.lesson with its first cell made a text cell reading "Old". A click
# selects it; Return starts the typing, and the keys typed then, letters that play notes on the
# on-screen instrument, the space that plays the slide and the full stop that deletes the selection
# among them, all land in the text (the saved slide file read back by xmllint) and the cell shows
# it (its pixels change while it is typed). The editor's keys: Control+A and a key over the
# selection, Shift+arrows, Shift+Home, Control+Left by word, Control+C to the system clipboard (read
# back by xclip), Return as a new line, Control+V of what another program put on the clipboard.
# Escape ends it keeping the text, as one change that Edit > Undo takes back, and no key typed ran
# a command. A double click starts it too: a click beside the cell keeps what was typed. A new text
# cell's placeholder ("Untitled") is replaced by the first key typed.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

song="$work/Typed.lesson"
cp -r "$fixture" "$song"
/usr/bin/python3 - "$song" <<'PY'
import glob, re, sys
path = glob.glob(sys.argv[1] + "/Slide/*.xli")[0]
text = open(path, encoding="utf-8").read()
def to_text(m):
    cell = re.sub(r'\bcell="\d+"', 'cell="0"', m.group(0), count=1)
    return re.sub(r'\btext="[^"]*"', 'text="Old"', cell, count=1)
text = re.sub(r"<moviecell [^>]*>", to_text, text, count=1)
open(path, "w", encoding="utf-8").write(text)
PY
slide=$(slide_file "$song" 1)
cell_text() { xq "$slide" 'string(/slide/moviecanvas/moviecell[1]/@text)'; }
[ "$(cell_text)" = "Old" ] || fail "the fixture's first cell reads \"$(cell_text)\", not Old"

printf 'xcommand( create, moviecell,text )\n' >"$work/cell.txt"
answers=("$work/cell.txt")
start "$song"
await_frame "$win" >/dev/null || fail "the lesson's view does not show its 3D frame"
eval "$(xdotool getwindowgeometry --shell "$win")"
# The first cell lies in the page's upper left corner (as in layer_style_test.sh); beside it, the
# page between the two cells.
cx=$((WIDTH * 27 / 100)); cy=$((HEIGHT * 33 / 100)); bx=$((WIDTH * 54 / 100))
commands() { grep -c '^[a-z]*(.*) \.\.\.' "$log" || true; }

xdotool mousemove --window "$win" "$cx" "$cy" click 1
settle                                      # the click has selected the cell
shot before
before_commands=$(commands)
xdotool key Return
xdotool type --delay 20 "Hi awsed,."
xdotool key BackSpace
xdotool type "!"
settle
[ "$(commands)" = "$before_commands" ] || fail "a typed key ran a command: $(tail -n 3 "$log")"
shot typing
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/typing.ppm" "$QV_KEEP_SHOT"
python3 - "$(dirname "$0")" "$work/before.ppm" "$work/typing.ppm" $((WIDTH * 5 / 100)) $((HEIGHT * 20 / 100)) $((WIDTH * 45 / 100)) $((HEIGHT * 45 / 100)) <<'PY' >"$work/diff" || fail "$(cat "$work/diff")"
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm_pixels
w, h, a = read_ppm_pixels(sys.argv[2])
_, _, b = read_ppm_pixels(sys.argv[3])
x0, y0, x1, y1 = map(int, sys.argv[4:8])
n = sum(1 for y in range(y0, y1) for x in range(x0, x1) if sum(abs(p - q) for p, q in zip(a(x, y), b(x, y))) > 60)
if n < 30:
    print("Failure: the cell's pixels did not change while it was typed into (%d changed)" % n)
    sys.exit(1)
print("%d pixels of the cell changed" % n)
PY
# Control+A, then "Key" replaces everything; Shift+Left twice and "ng" replace its last two
# letters: "Kng".
xdotool key ctrl+a
xdotool type "Key"
xdotool key shift+Left shift+Left
xdotool type "ng"
# Shift+Home selects the line, Control+C copies it: another program reads it from the clipboard.
xdotool key shift+Home
settle
shot selected
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/selected.ppm" "${QV_KEEP_SHOT%.png}_selected.png"
xdotool key ctrl+c
clipboard_reads() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
wait_until "the clipboard to hold the copied Kng" clipboard_reads "Kng"
# End, Return (a new line), then the text another program put on the clipboard pasted.
printf 'two' >"$work/clip.txt"
xclip -quiet -selection clipboard -i "$work/clip.txt" >/dev/null 2>&1 &
xclip_pid=$!
wait_until "xclip to serve the clipboard" clipboard_reads "two"
xdotool key End Return ctrl+v
# Control+Left goes back over "two" to its start; a "+" typed there.
xdotool key ctrl+Left
xdotool type "+"
settle
kill "$xclip_pid" 2>/dev/null || true
shot lines
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/lines.ppm" "${QV_KEEP_SHOT%.png}_lines.png"
[ "$(commands)" = "$before_commands" ] || fail "an editing key ran a command: $(tail -n 3 "$log")"
# Escape ends the typing keeping it, as one change.
xdotool key Escape
await "textedit(change_text,0) ...OK"
save_by_menu
expected=$'Kng\n+two'
[ "$(cell_text)" = "$expected" ] || fail "the typed text was saved as \"$(cell_text)\", not \"$expected\""
menu Right Return                           # Edit > Undo
save_by_menu
[ "$(cell_text)" = "Old" ] || fail "Edit > Undo left the text \"$(cell_text)\", not Old"

# A double click on the selected cell types into it too; ended by a click beside the cell, what
# was typed stays.
xdotool mousemove --window "$win" "$cx" "$cy" click --repeat 2 --delay 80 1
settle
xdotool type "Y"
xdotool mousemove --window "$win" "$bx" "$cy" click 1
await_times "textedit(change_text,0) ...OK" 2
save_by_menu
[ "$(cell_text)" = "OldY" ] || fail "the text typed after a double click and kept by a click beside is \"$(cell_text)\", not OldY"
# A new text cell (made by a batch script, File > Batch > Run Batch Script..., and selected) reads
# its placeholder "Untitled", which Return selects: the first key typed replaces it.
menu Down Down Down Down Down Down Down Down Down Right Return
await "batch(open,0) ...OK"
settle
xdotool key Return
xdotool type "Hi"
xdotool key Escape
await_times "textedit(change_text,0) ...OK" 3
save_by_menu
last=$(xq "$slide" 'count(/slide/moviecanvas/moviecell)')
new_text=$(xq "$slide" "string(/slide/moviecanvas/moviecell[$last]/@text)")
[ "$new_text" = "Hi" ] || fail "the new cell's placeholder was not replaced by the keys typed: it reads \"$new_text\""
quit_by_close_box
echo "typed on the page: a new cell's placeholder replaced by \"Hi\"; replaced, selected, copied to and pasted from the clipboard, kept by Escape as \"Kng\\n+two\", undone to \"Old\", a click beside kept \"OldY\"; $(cat "$work/diff")"

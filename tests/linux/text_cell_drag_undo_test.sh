#!/usr/bin/env bash
# A text cell dragged by the mouse, then Edit > Undo and Edit > Redo, in the running program under
# Xvfb: a Title + Keyboard slide set up from a one-bar MusicXML score (its title in the Title cell)
# through the set-up panel's Choose, File > Open of the lesson, then a batch script (File > Batch >
# Run Batch Script...) makes a text cell, and the slide is played a moment and stopped. A click
# selects the text cell and a drag from its body moves it (the reshape command in the log). After the
# drag only that cell stands elsewhere in the saved slide (read with Python's XML parser); after
# Edit > Undo, named "Undo Cell Move", every cell of the page has the box it had before the drag, the
# Title's too, which was not dragged; after Edit > Redo again only the dragged cell stands elsewhere.
# (Playing drives the cells by their keys, and a text cell's key holds its template's box: the Title
# was left at that box in memory, unmarked, and the save after the next edit wrote it, tx0 0.316 ->
# 0.330 here, 0.274 -> 0.330 in the lesson it was found in.)
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/setup_panel_lib.sh"
here="$(cd "$(dirname "$0")" && pwd)"

printf 'xcommand( create, moviecell,text )\n' >"$work/text.txt"
# A one-bar score whose title the set-up gives the page's Title cell.
mkdir -p "$work/media"
score="$work/media/Air.musicxml"
cat >"$score" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1">
<work><work-title>Little Air</work-title></work>
<part-list><score-part id="P1"><part-name>Piano</part-name></score-part></part-list>
<part id="P1"><measure number="1"><attributes><divisions>1</divisions><key><fifths>0</fifths></key>
<time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>
<note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note></measure></part>
</score-partwise>
XML
# The score for the notation row's browse button, the lesson's folder for Choose's save, the lesson
# again for File > Open, the batch script.
song="$work/Song.lesson"
answers=("$score" "$song" "$song" "$work/text.txt")
keep_setup_panel=1 start
gallery_keys Right                           # Title + Guitar to Title + Keyboard
press_setup_panel 590 100                    # the notation row's browse button
await_start 'panel open "Select Notation Score'
choose_in_setup_panel
wait_until "Choose to save the set-up lesson" log_has_times "file(save,0) ...OK" 1
await_saves_written
wait_until "the set-up panel to close after its Choose" box_hidden 9
# The lesson opened again, as the teacher comes back to it.
menu Down Down Return                        # File > Open..., the lesson itself
await "file(open,0) ...OK"
show_3d_frame
menu Down Down Down Down Down Down Down Down Down Right Return   # File > Batch > Run Batch Script...
await "batch(open,0) ...OK"
save_by_menu
slide=$(slide_file "$song" 1)
# boxes NAME: every page cell of the saved slide, one line each: its place, kind, text and box.
boxes() {
  python3 - "$slide" >"$work/$1" <<'PY'
import sys
import xml.etree.ElementTree as ET
for i, cell in enumerate(ET.parse(sys.argv[1]).getroot().iter("moviecell")):
    print(i, cell.get("cell"), repr(cell.get("text", "")).replace(" ", "_"), *(cell.get(a) for a in ("tx0", "ty0", "tx1", "ty1")))
PY
}
await_frame "$win" >/dev/null || fail "the lesson's view does not show its 3D frame"
settle
shot page
read -r fx fy fw _ <<<"$(python3 "$here/slide_picture_check.py" frame "$work/page.ppm")" || fail "no slide frame in the window"
fh=$((fw * 478 / 848))
# at X0 Y0 X1 Y1 [U V]: the window pixel of the page's point U, V of the box (its middle by default).
at() {
  python3 -c 'import sys
fx, fy, fw, fh = (int(v) for v in sys.argv[1:5]); x0, y0, x1, y1, u, v = (float(w) for w in sys.argv[5:11])
print(round(fx + fw * (x0 + u * (x1 - x0))), round(fy + fh * (1 - (y0 + v * (y1 - y0)))))' "$fx" "$fy" "$fw" "$fh" "$1" "$2" "$3" "$4" "${5:-0.5}" "${6:-0.5}"
}
boxes before
read -r _ kind _ tx0 ty0 tx1 ty1 <<<"$(tail -n 1 "$work/before")"
[ "$kind" = 0 ] || fail "the batch's cell, the page's last, is of kind $kind, not a text cell"
# The slide played a moment and stopped (Space, twice): playing drives the page's cells by their keys.
xdotool mousemove --window "$win" "$((fx + fw / 2))" "$((fy + fh - 4))"
xdotool key space
wait_until "the slide to play" playing 1
xdotool key space
wait_until "the slide to stop" playing 0
# The text cell's body a fifth into it from its left and halfway up, as a window pixel.
read -r px py <<<"$(at "$tx0" "$ty0" "$tx1" "$ty1" 0.2 0.5)"
# The selecting click lies a few pixels beside where the drag begins: the two presses are no
# double click, which would start the typing.
xdotool mousemove --window "$win" $((px + 6)) $((py + 2)) click 1
settle
dx=$((fw / 10))
xdotool mousemove --window "$win" "$px" "$py" mousedown 1
for step in 1 2 3 4; do xdotool mousemove --window "$win" $((px + dx * step / 4)) $((py + dx * step / 8)); done
xdotool mouseup 1
await_start "georeshape(drag_handle,8,"
save_by_menu
boxes moved
# edit_step ENTRY WORDS: Edit > ENTRY once the Edit menu named the step WORDS.
edit_step() {
  local keys
  [ "$1" = Undo ] && keys=(Return) || keys=(Down Return)
  menu Right "${keys[@]}"
  settle
  grep '^menubar "Edit"' "$log" | tail -n 1 | grep -qF "$1 $2" ||
    fail "Edit's entry did not read $1 $2: $(grep '^menubar "Edit"' "$log" | tail -n 1)"
}
edit_step Undo "Cell Move"
save_by_menu
if [ -n "${QV_KEEP_SHOT:-}" ]; then settle; shot undone; convert "$work/undone.ppm" "$QV_KEEP_SHOT"; fi
boxes undone
edit_step Redo "Cell Move"
save_by_menu
boxes redone
# same A B MOVED: the cells of A and B stand alike, but for the cell MOVED (-1 for none), which
# must stand elsewhere.
same() {
  python3 - "$work/$1" "$work/$2" "$3" <<'PY'
import sys
a, b = ([l.split() for l in open(p)] for p in sys.argv[1:3])
moved = int(sys.argv[3])
if len(a) != len(b):
    print("Failure: %d cells, then %d" % (len(a), len(b)))
    sys.exit(1)
for x, y in zip(a, b):
    i = int(x[0])
    if i == moved and x == y:
        print("Failure: the dragged cell %d stands where it stood before: %s" % (i, " ".join(x[3:])))
        sys.exit(1)
    if i != moved and x != y:
        print("Failure: cell %d (kind %s, text %s), which was not dragged, stood at %s, then at %s" % (i, x[1], x[2], " ".join(x[3:]), " ".join(y[3:])))
        sys.exit(1)
print("%d cells alike%s" % (len(a), "" if moved < 0 else ", cell %d moved" % moved))
PY
}
last=$(($(wc -l <"$work/before") - 1))
said_moved=$(same before moved "$last") || fail "after the drag: $said_moved"
said_undone=$(same before undone -1) || fail "after Edit > Undo of the drag: $said_undone"
said_redone=$(same moved redone -1) || fail "after Edit > Redo of the drag: $said_redone"
quit_by_close_box
echo "the text cell dragged: $said_moved; undone: $said_undone; redone: $said_redone"

#!/usr/bin/env bash
# A refused File > Open leaves the open lesson whole on the screen, in the running program under
# Xvfb at 1280 x 800: a lesson made with the set-up panel's first template (Title + Guitar) and
# opened at launch shows its page (the title and subtitle cells) over the guitar in its wood
# textures in the 3D frame. A damaged lesson refused by File > Open, the window resized and
# resized back, the frame is drawn as before (the screenshots compared by python3 PIL); and a run
# that starts on a new lesson draws the lesson opened after a refused open as the launch did.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

broken="$work/Broken.lesson"
mkdir -p "$broken"
printf '<?xml version="1.0" ?>\n<project language="0">\n<mediaentry media="slide" ' > "$broken/index.xml"
song="$work/Lesson.lesson"

# The 3D frame's box (box 3) of two shots compared: alike when fewer than one pixel in a thousand
# differs by more than 40 levels in a channel (the title alone covers several times that).
same_frame() {
  /usr/bin/python3 - "$work/$1.ppm" "$work/$2.ppm" $(box_place 3) <<'PY'
import sys
from PIL import Image
a, b = Image.open(sys.argv[1]).convert("RGB"), Image.open(sys.argv[2]).convert("RGB")
x, y, w, h = (int(v) for v in sys.argv[3:7])
box = (x, y, x + w, y + h)
pa, pb = list(a.crop(box).getdata()), list(b.crop(box).getdata())
far = sum(1 for p, q in zip(pa, pb) if max(abs(p[k] - q[k]) for k in range(3)) > 40)
print("%d of %d pixels of the frame differ" % (far, len(pa)))
sys.exit(0 if far * 1000 < len(pa) else 1)
PY
}
# QV_KEEP_SHOT=<prefix> keeps each as <prefix>-NAME.png.

# The lesson, made and saved by the set-up panel's Choose.
answers=("$song")
keep_setup_panel=1 start
choose_in_setup_panel
await "file(save,0) ...OK"
await_saves_written
quit_by_close_box

# Opened at launch: the frame as it should stay.
answers=("$broken")
start "$song"
await "file(open,$song) ...OK"
xdotool windowsize --sync "$win" 1280 800
frame=$(await_frame "$win") || fail "the lesson opened at launch shows no 3D frame: $frame"
steady opened
menu Down Down Return   # File > Open: the damaged lesson
await_start "alert \"Quirabelle\" \"The project index \"$broken/index.xml\" cannot be read: "
await "file(open,0) ...Failed"
xdotool windowsize --sync "$win" 1100 760
settle
xdotool windowsize --sync "$win" 1280 800
steady refused
verdict=$(same_frame opened refused) || fail "after the refused open and a resize the frame is not the lesson's: $verdict"
echo "refused and resized: $verdict"
quit_by_close_box

# A run that starts on a new lesson: the lesson opened after a refused open, in its textures.
answers=("$broken" "$song")
start
xdotool windowsize --sync "$win" 1280 800
menu Down Down Return   # File > Open: the damaged lesson
await "file(open,0) ...Failed"
menu Down Down Return   # File > Open: the lesson
await_times "file(open,0) ...OK" 1
frame=$(await_frame "$win") || fail "the lesson opened after the refused open shows no 3D frame: $frame"
steady later
verdict=$(same_frame opened later) || fail "the lesson opened after a refused open is drawn otherwise than at launch: $verdict"
echo "opened later in a new run: $verdict"
quit_by_close_box
echo "the refused open left the lesson drawn whole, and the lesson opened after one was drawn as at launch"

#!/usr/bin/env bash
# Undo, then Save, in the real program under Xvfb, on a copy of the lesson of three slides that
# undo_lessons_fixture.sh saved (Title, Audio and Movie + Guitar), opened by the program: the commands a
# teacher uses most on the 3D frame once the work view switched to it: the title typed into the first
# slide's cell, View > Instrument > Keyboard and five kinds of Create > Cell. After the instrument
# switch's undo the 3D frame shows the guitar as shot before it (the same slide and camera:
# wood_check.py kept, and the pixels that differ counted), and the slide's card, drawn again at the
# save, the guitar.
# Each command is done and saved, undone and saved, redone and saved: after the undo every file is
# byte for byte (cmp) as before it, after the redo as after it, but for the pictures (.xim,
# QuickLook), drawn when they show, and the index's record of the window and of the entry open for
# editing; and the Edit menu names the step in the teacher's words both times.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
lessons=$4
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/slides_lib.sh"
. "$(dirname "$0")/undo_lib.sh"

start_on_the_timeline Three.lesson
# Slide 1 shown, left and shown again by Play > Previous Slide before the work view's switch: the
# instrument switch's undo then meets the slide's keys as its second showing put them.
to_slide 1
next_slide
wait_until "slide 2 to be shown after Play > Next Slide" slide_selected 2
previous_slide
wait_until "slide 1 to be shown after Play > Previous Slide" slide_selected 1
view_entry 13                               # View > Switch Work View
wait_until "the 3D frame in the work box" box_shown 3
way="slide 1, 3D frame"
what="the title typed into its cell" probe "Text Change" "textedit(change_text,0) ...OK" type_title "Scales in G"
[ "$(xq "$(redone_slide 1)" 'string(/slide/moviecanvas/moviecell[1]/@text)')" = "Scales in G" ] ||
  fail "the title typed saved as \"$(xq "$(redone_slide 1)" 'string(/slide/moviecanvas/moviecell[1]/@text)')\""
steady guitar
what="View > Instrument > Keyboard" on_done=keyboard_shown on_undone=guitar_back on_undone_saved=card_back known_fault_is=camera_pose_only \
  known_fault="the undo of an instrument switch on a reopened slide gives its camera back as the slide's keys put it when it showed (their values as the file rounds them), not as the lesson holds it" \
  probe "Instrument Change" "drawmode(instrument,keyboard) ...OK" menu Left Left Left Left Down Down Down Down Right Return
echo "$guitar_said"
cells 1 3 4 5 6
report_probed

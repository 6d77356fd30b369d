#!/usr/bin/env bash
# Undo, then Save, in the real program under Xvfb, on a copy of the lesson of three slides that
# undo_lessons_fixture.sh saved (Title, Audio and Movie + Guitar), opened by the program: the commands a
# teacher uses most, each after a click on a slide's card in the Slides column: on the Timeline,
# Create > Bar and Section on the first slide; on the 3D frame, seven kinds of Create > Cell on the
# third.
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
to_slide 1                                  # a card
way="slide 1 (Title), its card, Timeline"
probe "${bar[@]}"
probe --next "${section[@]}"
view_entry 13                               # View > Switch Work View
wait_until "the 3D frame in the work box" box_shown 3
to_slide 3                                  # a card
way="slide 3 (Movie), its card, 3D frame"
cells 0 11 12 13 14 15 16
report_probed

#!/usr/bin/env bash
# Undo, then Save, in the real program under Xvfb, on a copy of the lesson of three slides that
# undo_lessons_fixture.sh saved (Title, Audio and Movie + Guitar), opened by the program: a score and a
# movie dropped from a file manager (qv_xdnd_drop) on the 3D frame, the score on the first slide and
# the movie on the second after Play > Next Slide, each one step, "Drop", that brings the file into
# the lesson's index.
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
to_slide 1
view_entry 13                               # View > Switch Work View
wait_until "the 3D frame in the work box" box_shown 3
way="slide 1, 3D frame"
what="Drop of a score" probe "Drop" "file(dragdrop,$score) ...OK" drop "$score"
[ "$(redone_entries Notation/Air)" = 1 ] || fail "the score dropped is not an entry of the saved lesson's index"
next_slide
wait_until "slide 2 to be shown after Play > Next Slide" slide_selected 2
way="slide 2, Play > Next Slide, 3D frame"
what="Drop of a movie" probe "Drop" "file(dragdrop,$movie) ...OK" drop "$movie"
[ "$(redone_entries Movie/Clip)" = 2 ] || fail "the movie dropped is not a second entry of the saved lesson's index, beside the third slide's"
report_probed

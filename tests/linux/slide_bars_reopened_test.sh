#!/usr/bin/env bash
# A bar made goes to the slide shown and to its files alone on a lesson opened again, in the running
# program under Xvfb: the lesson of two slides slide_bars_lib.sh makes (a score of 16 bars of 3/8, a
# song of 24 bars of 4/4), opened by File > Open in the session that made it, with the 3D frame in
# the work box as the teacher left it (the checks are slide_bars_made_lib.sh's):
#   - Create > Bar after each way of showing another slide (its card, Play > Previous Slide; up
#     and down the lesson): the counter of the slide shown counts one bar more, File > Save
#     changes that slide's files alone, and after Edit > Undo the lesson saves byte for byte as
#     before the bar (once the bar went to the slide last made or opened on, and its undo left that
#     slide's file changed), after Edit > Redo byte for byte as after it (each named in the
#     teacher's words, "Undo New Bar"); Create > Section, Cell > Key Table, Pointer and 2D Guitar
#     alike. The pictures of the cards and the lesson (.xim, QuickLook) are left out of the
#     compare: they are drawn when they show.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/slides_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/slide_bars_lib.sh"
. "$(dirname "$0")/slide_bars_made_lib.sh"
box_shown 3 || view_entry 13   # View > Switch Work View: the 3D frame, as the other half leaves it
wait_until "the 3D frame in the work box" box_shown 3
opens=$(grep -cxF "file(open,0) ...OK" "$log" || true)
menu Down Down Return   # File > Open..., the lesson itself
wait_until "File > Open of the lesson" log_has_times "file(open,0) ...OK" $((opens + 1))
show_slides_column
to_slide 2
made_on_shown 2 "the lesson opened again and a click on its card" "${bar[@]}"
play_entry 7 "playback(goto_slide_prev,0.0) ...OK"
made_on_shown 1 "the lesson opened again and Play > Previous Slide" "${bar[@]}"
to_slide 3
made_on_shown 3 "the lesson opened again and a click on its card" "${bar[@]}"
made_on_shown 3 "the lesson opened again and a click on its card" "${section[@]}"
# Page cells of other kinds (the Cell entries want the 3D frame in the work box).
view_entry 13   # View > Switch Work View
wait_until "the 3D frame in the work box" box_shown 3
made_on_shown 3 "the lesson opened again and a click on its card" "${keytable[@]}"
made_on_shown 3 "the lesson opened again and a click on its card" "${pointer[@]}"
made_on_shown 3 "the lesson opened again and a click on its card" "${guitar2d[@]}"
shot reopened

quit_by_close_box
echo "Create > Bar ($bars_made times), Section, Key Table, Pointer and 2D Guitar on the reopened lesson changed only the shown slide's files, their undo gave every file back and their redo every file after them"

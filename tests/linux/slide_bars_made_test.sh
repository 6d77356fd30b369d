#!/usr/bin/env bash
# A bar made goes to the slide shown and to its files alone, in the running program under Xvfb, on
# the lesson of two slides slide_bars_lib.sh makes (a score of 16 bars of 3/8, a song of 24 bars of
# 4/4):
#   - Create > Bar after each way of showing another slide (its card, Play > Previous and Next
#     Slide, a card with the Timeline shown; up and down the lesson), in the session that made the
#     lesson (after File > Open of it is slide_bars_reopened_test.sh's): the counter of the slide
#     shown counts one bar more, File > Save changes that slide's files alone, and after Edit > Undo
#     the lesson saves byte for byte as before the bar (once the bar went to the slide last made or
#     opened on, and its undo left that slide's file changed), after Edit > Redo byte for byte as
#     after it (each named in the teacher's words, "Undo New Bar"); Create > Section, Vox Line and
#     Cell > Text alike. The pictures of the cards and the lesson (.xim, QuickLook) are left out of
#     the compare: they are drawn when they show.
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
to_slide 2
made_on_shown 2 "a click on its card" "${bar[@]}"
play_entry 7 "playback(goto_slide_prev,0.0) ...OK"
made_on_shown 1 "Play > Previous Slide" "${bar[@]}"
play_entry 6 "playback(goto_slide_next,0.0) ...OK"
made_on_shown 2 "Play > Next Slide" "${bar[@]}"
box_shown 2 || view_entry 13   # View > Switch Work View: the Timeline in the work box
wait_until "the Timeline in the work box" box_shown 2
to_slide 3
made_on_shown 3 "a click on its card with the Timeline shown" "${bar[@]}"
to_slide 1
made_on_shown 1 "a click on its card with the Timeline shown" "${bar[@]}"
# The Create menu's other song and page items alike.
to_slide 2
made_on_shown 2 "a click on its card with the Timeline shown" "${section[@]}"
play_entry 6 "playback(goto_slide_next,0.0) ...OK"
made_on_shown 3 "Play > Next Slide" "${voxline[@]}"
# A page cell is made with the 3D frame shown (the Cell entries are disabled over the Timeline).
view_entry 13   # View > Switch Work View
wait_until "the 3D frame in the work box" box_shown 3
play_entry 7 "playback(goto_slide_prev,0.0) ...OK"
made_on_shown 2 "Play > Previous Slide" "${textcell[@]}"

quit_by_close_box
echo "Create > Bar ($bars_made times), Section, Vox Line and Cell > Text changed only the shown slide's files after each way of switching, their undo gave every file back and their redo every file after them"

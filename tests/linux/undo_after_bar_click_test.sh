#!/usr/bin/env bash
# Undo, then Save, in the real program under Xvfb, on a copy of the lesson of three slides that
# undo_lessons_fixture.sh saved (Title, Audio and Movie + Guitar), opened by the program: the commands a
# teacher uses most after a click on a bar in the Timeline: the Inspector's chord of the bar,
# Create > Bar, and the slide's tempo in the Inspector.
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

start_on_the_timeline Three.lesson Minor 100      # the answers of the Inspector's two popups
to_slide 2
side_column inspector
# A click on the first bar in the Timeline: its change box under the section's title.
read -r tx ty _ _ <<<"$(box_place 2)"
[ -n "$tx" ] || fail "the reopened lesson does not show the Timeline"
xdotool mousemove --window "$win" $((tx + 50)) $((ty + 230)) click 1
way="slide 2, a click on its first bar in the Timeline"
what="Inspector, the bar's Chord: Minor" probe "Inspector Change" "inspector(zientry,3) ...OK" inspector_choice 1
[ "$(xq "$(redone_slide 2)" 'string((//roman)[1]/@chord)')" = 1 ] ||
  fail "the chord chosen saved the first bar as chord $(xq "$(redone_slide 2)" 'string((//roman)[1]/@chord)'), not Minor (1)"
probe --next "${bar[@]}"
menu Left Left Down Return                  # Inspect > Slide
what="Inspector, the slide's Bpm: 100" probe "Inspector Change" "inspector(zientry,7) ...OK" inspector_choice 3
[ "$(xq "$(redone_slide 2)" 'string(/slide/@bpm)')" = 100 ] || fail "the tempo chosen saved the slide at $(xq "$(redone_slide 2)" 'string(/slide/@bpm)') BPM, not 100"
report_probed

#!/usr/bin/env bash
# Undo, then Save, in the real program under Xvfb, on a copy of the lesson of three slides that
# undo_lessons_fixture.sh saved (Title, Audio and Movie + Guitar), opened by the program: the
# commands a teacher uses most, each after Play > Next Slide or Previous Slide: on the Timeline,
# Create > Bar on the second slide and on the first (shown again, a bar made before on it); on the
# 3D frame, five kinds of Create > Cell on the second, and the Inspector's key and meter of the
# notation the last of them made.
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

start_on_the_timeline Three.lesson "G Major" "3 / 4"   # the answers of the Inspector's two popups
to_slide 1
# A bar made on the first slide and saved before it is left: the bar Play > Previous Slide comes back
# to it for is made after one the slide held when it was shown again.
bars=$(grep -cxF "create(roman,0) ...OK" "$log" || true)
create Down Down Down                       # Create > Bar
await_times "create(roman,0) ...OK" $((bars + 1))
save_by_menu
next_slide
wait_until "slide 2 to be shown after Play > Next Slide" slide_selected 2
way="slide 2 (Audio), Play > Next Slide, Timeline"
probe "${bar[@]}"
previous_slide
wait_until "slide 1 to be shown after Play > Previous Slide" slide_selected 1
way="slide 1, Play > Previous Slide, Timeline"
probe "${bar[@]}"
view_entry 13                               # View > Switch Work View
wait_until "the 3D frame in the work box" box_shown 3
next_slide
wait_until "slide 2 to be shown after Play > Next Slide" slide_selected 2
way="slide 2, Play > Next Slide, 3D frame"
cells 7 8 9 10 2
side_column inspector
# The notation cell made last is selected: the Inspector shows its page, the key and the meter
# side by side in its first row.
what="Inspector, the notation's key: G Major" probe "Inspector Change" "inspector(zientry,1) ...OK" inspector_choice 0 62
[ "$(xq "$(redone_notation 2)" 'string(/notation/@keysignature)')" = 1 ] ||
  fail "the key chosen saved the notation with key signature $(xq "$(redone_notation 2)" 'string(/notation/@keysignature)'), not G major (1)"
what="Inspector, the notation's meter: 3 / 4" probe --next "Inspector Change" "inspector(zientry,2) ...OK" inspector_choice 0 136
[ "$(xq "$(redone_notation 2)" 'string(/notation/@timesignature)')" = 2 ] ||
  fail "the meter chosen saved the notation with time signature $(xq "$(redone_notation 2)" 'string(/notation/@timesignature)'), not 3/4 (2)"
report_probed

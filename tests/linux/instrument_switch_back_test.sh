#!/usr/bin/env bash
# View > Instrument > Bass and then > Guitar on a guitar lesson, in the running program under Xvfb:
# the guitar comes back as it was, its strings on it. The bass's template was read into the scene
# that still showed the guitar, and the reading's normalising moved the guitar's string curves away:
# the guitar came back without its strings, a piece of one above its headstock, in another pose.
# The window before the switches and after them (xwd, read as PPM) differ in a few hundred pixels
# (the bar counter, antialiased edges), where the guitar without its strings differed in thousands.
# The pictures the bass's woods wear join the lesson with the switch (File > Save, the index read
# with xmllint, the Image folder listed), leave it with Edit > Undo and come back with Edit > Redo:
# the undo once left them in the index and the folder.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

start_set_up_lesson
# pictures: the saved lesson's picture entries and files.
pictures() {
  echo "$(xq "$song/index.xml" "count(/project/mediaentry[@media='image'])") entries:" \
    "$(find "$song/Image" -name '*.jpg' 2>/dev/null | sort | xargs -r -n1 basename | paste -sd ' ' -)"
}
set_up=$(pictures)   # as Choose saved the lesson
settle
shot guitar
menu Left Left Left Left Down Down Down Down Right Down Down Return   # View > Instrument > Bass
await "drawmode(instrument,bass) ...OK"
settle
shot bass
save_by_menu
switch_pictures=$(pictures)
[ "$switch_pictures" != "$set_up" ] || fail "the switch to the bass brought the lesson no picture: $set_up"
menu Right Return                                                    # Edit > Undo
save_by_menu
undone=$(pictures)
[ "$undone" = "$set_up" ] || fail "after the switch's undo the lesson holds $undone, not what it held before: $set_up"
menu Right Down Return                                               # Edit > Redo
save_by_menu
redone=$(pictures)
[ "$redone" = "$switch_pictures" ] || fail "after the redo the lesson holds $redone, not the switch's $switch_pictures"
menu Left Left Left Left Down Down Down Down Right Down Return        # View > Instrument > Guitar
await "drawmode(instrument,guitar) ...OK"
settle
shot again
quit_by_close_box
# differing A B: the pixels of two shots with a channel more than 40 levels apart.
differing() {
  QV_SCRIPTS="$(dirname "$0")" python3 - "$work/$1.ppm" "$work/$2.ppm" <<'PY'
import os, sys
sys.path.insert(0, os.environ["QV_SCRIPTS"])
from ppm import read_ppm
wa, ha, a = read_ppm(sys.argv[1])
wb, hb, b = read_ppm(sys.argv[2])
if (wa, ha) != (wb, hb):
    print(wa * ha)
else:
    print(sum(1 for i in range(0, len(a), 3)
              if max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2])) > 40))
PY
}
switched=$(differing guitar bass)
[ "$switched" -gt 5000 ] || fail "the bass differs from the guitar in $switched pixels only: the switch did not show it"
back=$(differing guitar again)
[ "$back" -lt 1500 ] || fail "the guitar shown again differs from the guitar before the switches in $back pixels: its strings or its pose were lost"
echo "the bass differed from the guitar in $switched pixels; the guitar shown again differs from it in $back"

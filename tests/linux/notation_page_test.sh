#!/usr/bin/env bash
# A lesson whose page is one notation cell (drawn in red) holding a treble staff with the C major
# scale in quarters, written by the program's own writer, is opened from the command line under
# Xvfb. A screenshot of the window then holds, inside the cell, five evenly spaced rows of the
# staff's colour running across it (the staff lines) and ink of that colour between them away from
# the rows (the note heads and stems): notation_page_check.py reads the pixels; the chords' titles
# over the staff read at 4.5:1 or more (contrast_check.py). Quits by the close box.
# Then lessons of four bars plain and marked (notation_marks_check.py finds the rest, the sharp and
# the tie), and of two eighths D4 and F5 apart and as a chord (notation_chord_check.py finds two
# stems crossing the staff apart, and the chord's one stem rising above it).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
lessonmaker=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

own_home
lesson=$("$lessonmaker" "$work") || fail "the lesson could not be written"
answers=()
start "$lesson"
await "file(open,$lesson) ...OK"
# The page shows in the work box's 3D frame.
frame=$(await_frame "$win") || fail "the lesson's view does not show its 3D frame: $frame"
# The page draws over the frames after the window shows: the screenshot is read again until the
# check finds it (read_shot CHECK PPM: takes the window into PPM and keeps the check's reading).
reading=""
read_shot() {
  xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$2"
  reading=$(python3 "$(dirname "$0")/$1" "$2")
}
wait_until "the notation cell's staff and notes (notation_page_check.py)" read_shot notation_page_check.py "$work/shot.ppm"
case "$reading" in Failure:*) fail "${reading#Failure: }" ;; esac
staff=$reading
# Over the staff the chord titles and diagrams: the target change's lit yellow over the first bar,
# the second change's in the cell's red beside it.
wait_until "the chord titles and diagrams over the staff (notation_titles_check.py)" read_shot notation_titles_check.py "$work/shot.ppm"
titles=$reading
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/shot.ppm" "$QV_KEEP_SHOT-page.png"
case "$titles" in Failure:*) fail "${titles#Failure: }" ;; esac
# Both chord titles read at 4.5:1 or more against what is behind them (contrast_check.py): each
# title's box is where its ink lies in the band above the staff's top line, the yellow one's left
# of the middle of the two and the red one's right of it.
places=$(python3 - "$(dirname "$0")" "$work/shot.ppm" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from notation_page_check import red_of, staff_lines
from ppm import read_ppm
width, height, pixels = read_ppm(sys.argv[2])
top = staff_lines(width, height, pixels)[0][0]
px = lambda x, y: pixels[3 * (y * width + x):3 * (y * width + x) + 3]
band = range(max(0, top - 160), top - 20)
yellow = [(x, y) for y in band for x in range(width) if (lambda p: p[0] > 200 and p[1] > 200 and p[2] < 90)(px(x, y))]
if yellow:
    xs, ys = [p[0] for p in yellow], [p[1] for p in yellow]
    print("yellow chord title %d %d %d %d" % (min(xs) - 4, min(ys) - 3, max(xs) + 5, max(ys) + 4))
    right = max(xs) + 40
    # The red title, above its diagram: its reddest rows are the topmost red ink right of the yellow.
    red = [(x, y) for y in range(min(ys) - 10, max(ys) + 10) for x in range(right, width) if red_of(width, pixels, x, y)]
    if red:
        xs, ys = [p[0] for p in red], [p[1] for p in red]
        print("red chord title %d %d %d %d" % (min(xs) - 4, min(ys) - 3, max(xs) + 5, max(ys) + 4))
PY
)
[ "$(wc -l <<<"$places")" = 2 ] || fail "the two chord titles were not found above the staff: $places"
echo "$places" | python3 "$(dirname "$0")/contrast_check.py" "$work/shot.ppm" 4.5 >"$work/contrast" || fail "$(cat "$work/contrast")"
quit_by_close_box
echo "the notation cell shows its staff and notes: $staff"
echo "and its chords over the bars: $titles; $(tr '\n' ';' <"$work/contrast")"

# Opens the lesson of the kind and leaves its settled screenshot in $work/<kind>.ppm.
shoot() {
  local kind=$1
  lesson=$("$lessonmaker" "$work" "$kind") || fail "the $kind lesson could not be written"
  start "$lesson"
  await "file(open,$lesson) ...OK"
  await_frame "$win" >/dev/null || fail "the $kind lesson's view does not show its 3D frame"
  wait_until "the $kind lesson's staff (notation_page_check.py)" read_shot notation_page_check.py "$work/$kind.ppm"
  # One more frame, once the window has handled all before it: the page as it settled.
  settle
  xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$work/$kind.ppm"
  [ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/$kind.ppm" "$QV_KEEP_SHOT-$kind.png"
  quit_by_close_box
}
shoot bars
shoot marks
reading=$(python3 "$(dirname "$0")/notation_marks_check.py" "$work/bars.ppm" "$work/marks.ppm") || fail "${reading#Failure: }"
echo "the marks show: $reading"
shoot apart
shoot chord
reading=$(python3 "$(dirname "$0")/notation_chord_check.py" "$work/apart.ppm" "$work/chord.ppm") || fail "${reading#Failure: }"
echo "the chord shares its stem: $reading"

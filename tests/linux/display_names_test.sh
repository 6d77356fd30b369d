#!/usr/bin/env bash
# The instrument's Timeline lane and the Inspector's observers row of its file name the instrument
# by its model, under Xvfb: the set-up panel's Choose with its first template ("Title + Guitar")
# saves a lesson whose slide plays a guitar scene kept in a file InstrumentNN.xob, its lane's region
# stored as the file's name followed by "00"; Help > Interface State > Slide Root then reports what
# the Timeline writes on each lane and what the observers row of each track's file reads. The
# guitar is model 0 of the preferences, the 3D model that the design's table gives it, shown by its
# style: "Acoustic Steel-String"; the lane of the sound that gives the new slide its length after
# its file, without the "00" its region is stored with. The lane's caption reads at 4.5:1 or more
# against its bar.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"

# The report's first line as the platform logs the question.
head_line=$'question "Slide Root" "Slide \t\t= '
# report_text: the last Slide Root report the platform logged, from its first line to its buttons.
report_text() {
  awk -v head="$head_line" 'index($0, head) == 1 { text = ""; on = 1 } on { text = text $0 "\n" } on && /\[Yes, Cancel\] -> / { on = 0; last = text } END { printf "%s", last }' "$log"
}
reports_past() { [ "$(grep -cF -- "$head_line" "$log" || true)" -gt "$1" ]; }
# Help > Interface State > Slide Root: Left from File wraps round to Help, the submenu is its last
# entry, Slide Root the submenu's sixth.
slide_root_report() {
  local before
  before=$(grep -cF -- "$head_line" "$log" || true)
  menu Left Up Right Down Down Down Down Down Return
  wait_until "Help > Interface State > Slide Root to show its report" reports_past "$before"
}

answers=("$work/Lesson.lesson")
keep_setup_panel=1 start
choose_in_setup_panel
await "file(save,0) ...OK"
await_saves_written
settle
slide_root_report
text=$(report_text)
track=$(sed -n 's/^Track\[\([0-9]*\)\] | Instrument[0-9][0-9]*\.xob$/\1/p' <<<"$text" | head -n 1)
[ -n "$track" ] || fail "no track of the report plays an instrument's file: $text"
file=$(sed -n "s/^Track\\[$track\\] | //p" <<<"$text")
lane=$(sed -n "s/^Lane\\[$track\\] "$'\t'"= //p" <<<"$text")
observers=$(sed -n "s/^Observers\\[$track\\] "$'\t'"= //p" <<<"$text")
[ "$lane" = "Acoustic Steel-String" ] || fail "the lane of $file reads \"$lane\", not the model's name: $text"
[ "$observers" = "Acoustic Steel-String" ] || fail "the observers row of $file reads \"$observers\": $text"
# No lane shows the name its region took from the file (the file's name and "00"): the lane of the
# slide's sound is named after its file.
if grep -qE $'^Lane\\[[0-9]+\\] \t= .*\\.[a-z0-9]+00$' <<<"$text"; then fail "a lane still shows its region's stored name: $text"; fi
grep -qE $'^Lane\\[[0-9]+\\] \t= [^ ]+\\.wav$' <<<"$text" || fail "no lane is named after the slide's sound file: $text"
# The lane's caption reads at 4.5:1 or more against its purple bar (contrast_check.py): the
# Timeline in the work box (Ctrl+=), zoomed in by its "+" until the one-bar region is wide enough
# for the caption, which starts 83 right of the region's left edge, level with its middle.
timeline_shown() { settle; [ -n "$(box_place 2)" ]; }
timeline_shown || xdotool key --window "$win" ctrl+equal
wait_until "the Timeline in the work box" timeline_shown
read -r lx ly lw lh <<<"$(box_place 2)"
for i in 1 2 3 4 5 6; do xdotool mousemove --window "$win" $((lx + lw - 33)) $((ly + 11)) click 1; done
settle
shot lanes
caption=$(python3 - "$(dirname "$0")" "$work/lanes.ppm" "$lx" $((ly + lh / 2)) $((lx + lw)) $((ly + lh - 40)) <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm_pixels
_, _, pixel = read_ppm_pixels(sys.argv[2])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
purple = lambda p: p[2] - p[1] >= 20 and p[0] - p[1] >= 10
rows = [y for y in range(y0, y1) if sum(purple(pixel(x, y)) for x in range(x0, x1)) >= 20]
if rows:
    top = rows[0]
    bottom = top
    while bottom + 1 in rows:
        bottom += 1
    left = min(x for y in range(top, bottom + 1) for x in range(x0, x1) if purple(pixel(x, y)))
    middle = (top + bottom) // 2
    print("instrument lane caption %d %d %d %d" % (left + 82, middle - 9, left + 160, middle + 10))
PY
)
[ -n "$caption" ] || fail "no purple instrument lane shows in the zoomed Timeline"
echo "$caption" | python3 "$(dirname "$0")/contrast_check.py" "$work/lanes.ppm" 4.5 >"$work/contrast" || fail "$(cat "$work/contrast")"
quit_by_close_box
echo "the lane and the observers row of $file read \"$lane\", not ${file}00; $(cat "$work/contrast")"

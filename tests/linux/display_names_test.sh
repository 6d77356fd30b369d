#!/usr/bin/env bash
# The instrument's Timeline lane and the Inspector's observers row of its file name the instrument
# by its model, under Xvfb: the set-up panel's Choose with its first template ("Title + Guitar")
# saves a lesson whose slide plays a guitar scene kept in a file InstrumentNN.xob, its lane's region
# stored as the file's name followed by "00"; Help > Interface State > Slide Root then reports what
# the Timeline writes on each lane and what the observers row of each track's file reads. The
# guitar is model 0 of the preferences, the 3D model that the design's table gives it, shown by its
# style: "Acoustic Steel-String".
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
own_home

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
# No lane shows a file's name where a display name is given.
if grep -qE $'^Lane\\[[0-9]+\\] \t= .*\\.xob00$' <<<"$text"; then fail "a lane still shows a file's name: $text"; fi
quit_by_close_box
echo "the lane and the observers row of $file read \"$lane\", not ${file}00"

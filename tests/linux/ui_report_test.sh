#!/usr/bin/env bash
# Help > Interface State > Targets in the running program under Xvfb: the lesson
# tests/linux/data/Scales.lesson (no slide) opened, the report is shown as a question titled
# "Targets" whose text names no slide ("Nil" on its "Target Slide" line); after Create > Slide the
# same report names the new slide.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture=$3
. "$(dirname "$0")/frontend_lib.sh"

# The report's first line as the platform logs the question (its text as it stands, tabs and
# line ends included).
head_line=$'question "Targets" "Target Editable \t= '
# report_text: the last Targets report the platform logged, from its first line to its buttons.
report_text() {
  awk -v head="$head_line" 'index($0, head) == 1 { text = ""; on = 1 } on { text = text $0 "\n" } on && /\[Yes, Cancel\] -> / { on = 0; last = text } END { printf "%s", last }' "$log"
}
# targets_report: chooses Help > Interface State > Targets (Left from File wraps round to Help;
# the submenu is the Help menu's last entry) and waits for one more report than before.
reports_past() { [ "$(grep -cF -- "$head_line" "$log" || true)" -gt "$1" ]; }
targets_report() {
  local before
  before=$(grep -cF -- "$head_line" "$log" || true)
  menu Left Up Right Return
  wait_until "Help > Interface State > Targets to show its report" reports_past "$before"
}

answers=()
start "$lesson"
await "file(open,$lesson) ...OK"

targets_report
text=$(report_text)
grep -qxF $'Target Slide \t\t= Nil' <<<"$text" || fail "without a slide the report does not name Nil as its slide: $text"
grep -qxF $'Num Bars All \t\t= NA' <<<"$text" || fail "without a slide the bar count is not NA: $text"

menu Right Right Return                     # Create > Slide
await "create(slide,0) ...OK"
targets_report
text=$(report_text)
slide=$(sed -n $'s/^Target Slide \t\t= //p' <<<"$text")
[ -n "$slide" ] && [ "$slide" != Nil ] || fail "after Create > Slide the report names no slide: $text"
grep -qxE $'Slide Select \t\t= (true|false)' <<<"$text" || fail "the new slide's selected flag is not shown: $text"
grep -qxF $'Num Bars All \t\t= NA' <<<"$text" && fail "with a slide the report still counts no bars: $text"
quit_by_close_box
echo "the Targets report named no slide (Nil), then the new slide \"$slide\" after Create > Slide"

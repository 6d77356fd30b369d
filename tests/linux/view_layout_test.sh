#!/usr/bin/env bash
# The window remembers its views across starts, under Xvfb: the side view switched to the
# Inspector (View > Inspector or Slides) and the program quit by its close box, the settings hold
# the views as "Timeline,Inspector" (Window.View), and the next start, with the same settings,
# shows the Timeline and the Inspector; the Targets report (Help > Interface State > Targets) says
# which views show.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"

head_line=$'question "Targets" "Target Editable \t= '
report_text() {
  awk -v head="$head_line" 'index($0, head) == 1 { text = ""; on = 1 } on { text = text $0 "\n" } on && /\[Yes, Cancel\] -> / { on = 0; last = text } END { printf "%s", last }' "$log"
}
reports_past() { [ "$(grep -cF -- "$head_line" "$log" || true)" -gt "$1" ]; }
# The views the Targets report names (Help > Interface State > Targets).
views_reported() {
  local before
  before=$(grep -cF -- "$head_line" "$log" || true)
  menu Left Up Right Return
  wait_until "Help > Interface State > Targets to show its report" reports_past "$before"
  report_text | sed -n $'s/^View Layout \t\t= //p'
}

answers=()
start
views=$(views_reported)
[ "$views" = "Timeline,Slides" ] || fail "a first start shows \"$views\", not the Timeline and the Slides"
view_entry 15   # View > Inspector or Slides
await "drawmode(side_drawmode,inspector) ...OK"
views=$(views_reported)
[ "$views" = "Timeline,Inspector" ] || fail "after View > Inspector or Slides the views are \"$views\""
quit_by_close_box
grep -qE '^Window.View="?Timeline,Inspector"?$' "$XDG_CONFIG_HOME/Quirabelle/Quirabelle.ini" ||
  fail "the settings hold no views Timeline,Inspector: $(grep -s View "$XDG_CONFIG_HOME/Quirabelle/Quirabelle.ini")"

start
views=$(views_reported)
[ "$views" = "Timeline,Inspector" ] || fail "the second start shows \"$views\", not the Timeline and the Inspector"
quit_by_close_box
echo "the views left as Timeline and Inspector came back at the next start"

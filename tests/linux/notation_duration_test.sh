#!/usr/bin/env bash
# The durations picked in the switch bar are the ones the Notation menu enters, in the real program
# under Xvfb: a lesson whose score is one treble staff of quarters (written by the program's own
# writer) is opened from the command line; "Eighth" picked in the popup of the switch bar's note
# entry, then Notation > Note, issues "notation(generic_note,c5|1/8)"; "Sixteenth" picked in the
# rest entry's popup, then Notation > Rest, issues "notation(generic_rest,1/16)". File > Save writes
# the score, and Python's XML parser finds in it exactly one note more of each duration (the file's
# duration numbers: 7 the eighth, 8 the sixteenth) than the lesson had.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
lessonmaker=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

lesson=$("$lessonmaker" "$work") || fail "the lesson could not be written"
score="$lesson/Notation/Notation00.xno"
# durations FILE: how many notes of the staves hold each duration number, as "7:1 8:0".
durations() {
  python3 - "$1" <<'PY'
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
values = [n.get("noteduration") for s in root.iter("staff") for n in s.findall("note")]
print(" ".join(f"{d}:{values.count(d)}" for d in ("7", "8")))
PY
}
before=$(durations "$score")
read -r eighths_before sixteenths_before <<<"$(sed 's/[0-9]://g' <<<"$before")"

answers=()
start "$lesson"
await "file(open,$lesson) ...OK"
await_frame "$win" >/dev/null || fail "the lesson's view does not show its 3D frame"
grep -q "^drawmode(actionopen,off)" "$log" && fail "the switch bar's action area was closed"

# pick ENTRY ROW: in the switch bar (box 0) the popup dot of the action entry ENTRY (0 the first,
# 35 pixels apart below the open action area's header, the dot 12 pixels in from the bar's right
# edge), then in the action popup (box 11) the row ROW of its ten duration rows, from the top.
pick() {
  local sx sy sw sh px py pw ph
  settle
  read -r sx sy sw sh <<<"$(box_place 0)"
  [ -n "$sx" ] || fail "the program reports no Switch Bar: $boxes"
  xdotool mousemove --window "$win" $((sx + sw - 12)) $((sy + sh - (240 - 12 - $1 * 35 - 15))) click 1
  wait_until "the action popup to show" box_shown 11
  read -r px py pw ph <<<"$(box_place 11)"
  xdotool mousemove --window "$win" $((px + pw / 2)) $((py + (2 * $2 + 1) * ph / 20)) click 1
  wait_until "the action popup to close" box_hidden 11
}

pick 3 7                      # the note entry's popup: Eighth
menu Right Right Right Down Return          # Notation > Note
await "notation(generic_note,c5|1/8) ...OK"
pick 4 8                      # the rest entry's popup: Sixteenth
menu Right Right Right Down Down Return     # Notation > Rest
await "notation(generic_rest,1/16) ...OK"
save_by_menu

after=$(durations "$score")
read -r eighths sixteenths <<<"$(sed 's/[0-9]://g' <<<"$after")"
[ "$eighths" = $((eighths_before + 1)) ] || fail "the saved score holds $eighths eighths, not $((eighths_before + 1)) ($before before, $after after)"
[ "$sixteenths" = $((sixteenths_before + 1)) ] ||
  fail "the saved score holds $sixteenths sixteenths, not $((sixteenths_before + 1)) ($before before, $after after)"
grep -q '^alert "' "$log" && fail "an alert was raised: $(grep '^alert "' "$log" | head -1)"
quit_by_close_box
echo "Eighth and Sixteenth picked in the switch bar entered an eighth note and a sixteenth rest ($before before, $after after)"

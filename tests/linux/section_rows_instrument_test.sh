#!/usr/bin/env bash
# The Instrument box follows the chord rows the slide shows, in the running program under Xvfb: on a
# new lesson's guitar slide, View > Instrument > Bass, then Track > Generator Tracks > Guitar Chords
# switched off leaves the bass shown, its own row being shown (it once turned to the keyboard
# whenever the keyboard's row showed without the guitar's); Bass Chords switched off too shows the
# keyboard, the first kind whose chord row is shown. What the box shows is read from Help >
# Interface State > Targets ("Instrument Box").
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

# box_shows: the Instrument box's line of the Targets report (Left from File wraps round to Help;
# the Interface State submenu is the Help menu's last entry, Targets its first).
reports_past() { [ "$(grep -cF -- 'question "Targets" "' "$log" || true)" -gt "$1" ]; }
box_shows() {
  local before
  before=$(grep -cF -- 'question "Targets" "' "$log" || true)
  menu Left Up Right Return
  wait_until "Help > Interface State > Targets to show its report" reports_past "$before"
  awk 'index($0, "question \"Targets\" \"") == 1 { on = 1 } on && /^Instrument Box/ { line = $0 } on && / -> [A-Za-z]*$/ { on = 0 }
       END { sub(/^Instrument Box[ \t]*= /, "", line); print line }' "$log"
}
# row_off KEYS NAME: Track > Generator Tracks > the row the KEYS reach (Down from the submenu's
# first entry, Lyrics), awaited by its command.
row_off() {
  menu Right Right Right Right Right Right Down Right $1 Return
  await "generatortrack($2,off) ...OK"
}

start_saved_lesson
menu Left Left Left Left Down Down Down Down Right Down Down Return   # View > Instrument > Bass
await "drawmode(instrument,bass) ...OK"
[ "$(box_shows)" = "Bass, 4 strings" ] || fail "View > Instrument > Bass: the Instrument box shows \"$(box_shows)\""
row_off "Down Down Down Down Down" "gtr chords"
shown=$(box_shows)
settle
shot gtr_chords_off
[ "$shown" = "Bass, 4 strings" ] ||
  fail "with the guitar's chord row off and the bass's shown, the Instrument box shows \"$shown\", not the bass"
row_off "Down Down Down Down Down Down" "bass chords"
shown=$(box_shows)
[ "$shown" = "Keyboard" ] ||
  fail "with the guitar's and the bass's chord rows off, the Instrument box shows \"$shown\", not the keyboard"
echo "the Instrument box: the bass with the guitar's chord row off, the keyboard with the bass's off too"
quit_by_close_box

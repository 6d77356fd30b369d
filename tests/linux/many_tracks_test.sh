#!/usr/bin/env bash
# File > Add File... under Xvfb of a Guitar Pro 4 song of ten guitar tracks (our generator,
# tests/generic/data/guitarpro/gen.py; MuseScore reads it as ten parts), then Create > Cell >
# Notation Cell: the cell shows the active track alone, a treble staff and its six-string
# tablature, each at its own height (the heights stand in the engraving rule's ratio, and the
# treble staff keeps more than 25 pixels), where it drew twenty staves squeezed into a black band.
# Help > Interface State > Targets reads the shown staves and their heights back.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

gen="$(dirname "$0")/../generic/data/guitarpro/gen.py"
mkdir -p "$work/media"
tab="$work/media/Ten.gp4"
/usr/bin/python3 "$gen" ten-tracks.gp4 "$tab" || fail "the generator wrote no tablature"
QT_QPA_PLATFORM=offscreen mscore3 -o "$work/Truth.mscx" "$tab" >/dev/null 2>&1 || fail "MuseScore could not read the fixture"
parts=$(/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as ET; print(len(ET.parse(sys.argv[1]).getroot().find("Score").findall("Part")))' "$work/Truth.mscx")
[ "$parts" = 10 ] || fail "MuseScore reads $parts parts from the fixture, not ten"

subject_reports_past() { [ "$(grep -cF -- "question \"$1\" \"" "$log" || true)" -gt "$2" ]; }
report() {
  local subject=$1 before
  before=$(grep -cF -- "question \"$subject\" \"" "$log" || true)
  menu Left Up Right Return   # Help > Interface State > Targets (Left from File wraps round to Help)
  wait_until "Help > Interface State > $subject to show its report" subject_reports_past "$subject" "$before"
  awk -v head="question \"$subject\" \"" 'index($0, head) == 1 { text = ""; on = 1 } on { text = text $0 "\n" }
       on && / -> [A-Za-z]*$/ { on = 0; last = text } END { printf "%s", last }' "$log"
}

# The slide set up first: a tablature added to a slide not set up would wait in the set-up panel.
start_set_up_lesson "$tab" cancel         # the Targets report's panel
menu Down Down Down Down Down Down Return   # File > Add File...
await "file(add,file) ...OK"
show_3d_frame
menu Right Right Down Down Down Down Down Down Down Down Right Down Down Return   # Create > Cell > Notation Cell
await_start "create(moviecell,notation_"
settle
shot cell
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/cell.ppm" "$QV_KEEP_SHOT"
text=$(report Targets)
grep -qxF $'Shown Staff 1 \t= Treble Clef' <<<"$text" || fail "the first shown staff is not the track's treble staff: $(grep '^Shown Staff' <<<"$text")"
grep -qxF $'Shown Staff 2 \t= 6-String Guitar Tab' <<<"$text" || fail "the second shown staff is not its tablature: $(grep '^Shown Staff' <<<"$text")"
grep -q '^Shown Staff 3 ' <<<"$text" && fail "the cell shows more than the active track: $(grep '^Shown Staff' <<<"$text" | head -6)"
treble=$(sed -n $'s/^Shown Staff 1 Height \t= //p' <<<"$text")
tabs=$(sed -n $'s/^Shown Staff 2 Height \t= //p' <<<"$text")
[ -n "$treble" ] && [ -n "$tabs" ] || fail "the report gives no staff heights: $(grep '^Shown Staff' <<<"$text")"
# The rule: two margins of 0.01673 and five line spacings of 0.01464 (treble) or six string
# spacings of 0.01882 (tablature), each a part of the drawing scale.
/usr/bin/python3 - "$treble" "$tabs" <<'PY' || fail "the staves are not at their own heights: treble $treble, tablature $tabs"
import sys
treble, tabs = float(sys.argv[1]), float(sys.argv[2])
ratio = (2 * 0.01673 + 5 * 0.01464) / (2 * 0.01673 + 6 * 0.01882)
sys.exit(0 if treble > 25 and abs(treble / tabs - ratio) < 0.01 else 1)
PY
quit_by_close_box
echo "a ten-track song shows its active track's two staves, $treble and $tabs pixels high"

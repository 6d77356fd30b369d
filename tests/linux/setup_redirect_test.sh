#!/usr/bin/env bash
# A file dropped on a slide not set up waits in the set-up panel, in the running program under
# Xvfb: started with no lesson (its first set-up panel cancelled), a batch script run through
# File > Batch > Run Batch Script... drops a PNG made by ImageMagick ("xcommand( file,
# dragdrop,<png> )"), then a MIDI file written by python3-mido. The commands answer OK, yet the
# lesson holds neither: the set-up panel (box 9) shows, and its state in Help > Interface State >
# Targets holds the PNG as its first image and names the MIDI file in its score row, where the
# template's staff was a blank score, never the lesson's own "Notation00.xno" (the screenshot
# kept as setup_redirect_test-row.png under QV_SHOT_DIR shows the row). Return confirms the
# panel: the saved lesson then keeps the PNG as the slide's first image and the MIDI file as its
# MIDI (the slide file and the index read with Python's XML parser).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

# The batch script's own commands leave their answers in the system log.
export QUIRABELLE_LOG_TO_STDERR=1
mkdir -p "$work/media"
picture="$work/media/Cover.png"
convert -size 40x30 xc:'#c04020' "$picture"
groove="$work/media/Groove.mid"
/usr/bin/python3 - "$groove" <<'PY' || fail "mido wrote no MIDI file"
import sys, mido
track = mido.MidiTrack([mido.Message("note_on", note=60, velocity=90, time=0),
                        mido.Message("note_off", note=60, velocity=0, time=384)])
mido.MidiFile(type=0, ticks_per_beat=96, tracks=[track]).save(sys.argv[1])
PY
printf 'xcommand( file, dragdrop,%s )\nxcommand( file, dragdrop,%s )\n' "$picture" "$groove" >"$work/drop.txt"
song="$work/Song.lesson"

# The last Targets report the platform logged, from its first line to its buttons.
head_line=$'question "Targets" "Target Editable \t= '
reports_past() { [ "$(grep -cF -- "$head_line" "$log" || true)" -gt "$1" ]; }
targets_report() {
  local before
  before=$(grep -cF -- "$head_line" "$log" || true)
  menu Left Up Right Return   # Help > Interface State > Targets
  wait_until "Help > Interface State > Targets to show its report" reports_past "$before"
  awk -v head="$head_line" 'index($0, head) == 1 { text = ""; on = 1 } on { text = text $0 "\n" }
       on && /\] -> [a-z]*$/ { on = 0; last = text } END { printf "%s", last }' "$log"
}

# The batch script's panel, then the drop's save of the new project.
answers=("$work/drop.txt" "$song" cancel)
start
menu Down Down Down Down Down Down Down Down Down Right Return   # File > Batch > Run Batch Script...
await "batch(open,0) ...OK"
await "quirabelle: file(dragdrop,$picture) ...OK"
await "quirabelle: file(dragdrop,$groove) ...OK"
wait_until "the dropped picture to open the set-up panel" box_shown 9
text=$(targets_report)
grep -qE $'^ +Image ?0?1\t= Cover\\.png, ' <<<"$text" ||
  fail "the set-up panel's state does not hold the picture as its first image: $(grep -A12 '^SPanelPaths' <<<"$text")"
grep -qxF $'Score Row\t= Groove.mid' <<<"$text" ||
  fail "the set-up panel's score row does not name the dropped MIDI file alone: $(grep -A12 '^SPanelPaths' <<<"$text")"
[ -z "$(find "$song" -name Cover.png 2>/dev/null)" ] || fail "the redirected picture joined the lesson before the panel was confirmed"
[ -z "$(find "$song" -name Groove.mid 2>/dev/null)" ] || fail "the redirected MIDI file joined the lesson before the panel was confirmed"
wait_until "the set-up panel to show after the report" box_shown 9
settle
shot row

saves=$(grep -cxF -- "file(save,0) ...OK" "$log" || true)
xdotool key --window "$win" Return
wait_until "Return to confirm the set-up panel and save" log_has_times "file(save,0) ...OK" $((saves + 1))
await_saves_written
wait_until "the set-up panel to close after Return" box_hidden 9
slide=$(slide_file "$song" 1)
/usr/bin/python3 - "$song/index.xml" "$slide" <<'PY' || fail "the saved lesson does not keep the dropped picture as the slide's image"
import sys, xml.etree.ElementTree as ET
index, slide = ET.parse(sys.argv[1]).getroot(), ET.parse(sys.argv[2]).getroot()
covers = [e for e in index.iter("mediaentry") if e.get("path", "").endswith("Cover.png")]
if len(covers) != 1:
    sys.exit("Failure: the index names %d entries for Cover.png" % len(covers))
if slide.get("refimg01") != covers[0].get("uuid"):
    sys.exit("Failure: the slide's first image is %r, not Cover.png's entry %r" % (slide.get("refimg01"), covers[0].get("uuid")))
grooves = [e for e in index.iter("mediaentry") if e.get("path", "").endswith("Groove.mid")]
if len(grooves) != 1 or slide.get("refmidi") != grooves[0].get("uuid"):
    sys.exit("Failure: the slide's MIDI is %r, not Groove.mid's entry (%d named)" % (slide.get("refmidi"), len(grooves)))
print("the slide's first image is Cover.png's entry", covers[0].get("uuid"), "and its MIDI Groove.mid's", grooves[0].get("uuid"))
PY
cmp -s "$picture" "$(find "$song" -name Cover.png | head -1)" || fail "the lesson's Cover.png is not the dropped file whole"
quit_by_close_box
echo "the dropped picture and MIDI file waited in the set-up panel, its score row naming Groove.mid;" \
  "Return kept them as the slide's first image and MIDI"

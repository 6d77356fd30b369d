#!/usr/bin/env bash
# The meter of a score's slide changed and undone, under Xvfb: a slide set up, a MusicXML score of
# 35 measures of 3/8 (the count MuseScore reads in it) added by File > Add File and shown in a
# Keyboard Notation cell, saved; the cell's Meter chosen 3 / 4 in the Inspector, saved (the notation
# at 3/4 and the slide's scene track laid out at once at the 3/4 song's 105 quarters), then
# Edit > Undo, the Edit menu naming "Undo Inspector Change", and File > Save. After the undo the bar
# counter's total (Help > Interface State > Targets) is the one before the change, the count-off's
# bars and the score's 35, and the slide file read by an XML parser (xml.etree) is the one saved
# before the change, its scene track 35 bars of 3/8 (52.5 quarters) long in as many regions as
# before.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/setup_panel_lib.sh"

mkdir -p "$work/media"
score="$work/media/Waltz.xml"
waltz_score "$score" 35

# scene_track SLIDE: "QUARTERS REGIONS", the length of the slide's scene track (the track playing
# the scene its slide names) as its regions add up, and their count, read by xml.etree.
scene_track() {
  /usr/bin/python3 - "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
slide = ET.parse(sys.argv[1]).getroot()
scene = slide.get("refgeometry")
tracks = [t for t in slide.iter("track") if t.get("mediaentryref") == scene]
if len(tracks) != 1:
    sys.exit("the slide holds %d tracks of its scene" % len(tracks))
regions = tracks[0].findall("region")
print("%g %d" % (sum(float(r.get("duration")) for r in regions), len(regions)))
PY
}
# same_tree A B: the two slide files are the same XML tree (tags, attributes, texts, children in
# order); else the first place they part.
same_tree() {
  /usr/bin/python3 - "$1" "$2" <<'PY'
import sys, xml.etree.ElementTree as ET
def walk(a, b, path):
    if a.tag != b.tag or a.attrib != b.attrib or (a.text or "").strip() != (b.text or "").strip():
        sys.exit("%s/%s: %s then %s" % (path, a.tag, dict(a.attrib), dict(b.attrib)))
    if len(a) != len(b):
        sys.exit("%s/%s: %d children then %d" % (path, a.tag, len(a), len(b)))
    for x, y in zip(a, b):
        walk(x, y, path + "/" + a.tag)
walk(ET.parse(sys.argv[1]).getroot(), ET.parse(sys.argv[2]).getroot(), "")
PY
}
# inspector_choice ROW X: a click X pixels into the popup field of the Inspector's row ROW (rows
# 20.15 pixels apart under its caption strip, the field 82 pixels into the column), whose menu
# takes the next answer of the panel script.
inspector_choice() {
  local strip bottom x5
  settle
  eval "$(xdotool getwindowgeometry --shell "$win")"
  read -r x5 _ <<<"$(box_place 6)"
  [ -n "$x5" ] || fail "the Inspector is not shown"
  strip=$(. "$(dirname "$0")/inspector_lib.sh" && caption) || fail "the Inspector's caption strip never showed: $strip"
  read -r _ bottom _ <<<"$strip"
  xdotool mousemove --window "$win" $((x5 + 82 + $2)) $((bottom + 1 + 2015 * $1 / 100 + 12)) click 1
}

# The slide set up first, as Title + Keyboard (the second template of the panel's gallery): a score
# added to a slide not set up would wait in the set-up panel. The panel script's answers: the
# lesson's folder for Choose's save, the file panel's score, the Targets report's, then the Meter
# popup's choice.
song="$work/Song.lesson"
answers=("$song" "$score" Yes "3 / 4")
keep_setup_panel=1 start
gallery_keys Right
choose_and_await_save
menu Down Down Down Down Down Down Return   # File > Add File...
await "file(add,file) ...OK"
grep -qF 'cannot be read' "$log" && fail "the score was refused: $(grep -F 'cannot be read' "$log" | head -1)"
menu Right Right Up Up Right Down Down Return   # Create > Cell > Keyboard Notation, selected once made
await "create(moviecell,notation_kb) ...OK"
save_by_menu
slide=$(slide_file "$song" 1)
cp "$slide" "$work/before.xml"
read -r quarters regions < <(scene_track "$work/before.xml") || fail "the saved slide's scene track could not be read"
awk -v q="$quarters" -v t="$truth" 'BEGIN { d = q - t * 1.5; exit !(d < 1e-3 && d > -1e-3) }' ||
  fail "before the change the scene track is $quarters quarters long, not the score's $truth bars of 3/8"
all_before=$(targets_value "Num Bars All")
[ -n "$all_before" ] && [ "$all_before" -ge "$truth" ] && [ "$all_before" -le $((truth + 8)) ] ||
  fail "the bar counter counts '${all_before}' bars for the score's $truth"

box_shown 4 || view_entry 16                # View > Show Slides/Inspector View
wait_until "the Slides column to show" box_shown 4
view_entry 15                               # View > Slides/Inspector View - Show Inspector
await "drawmode(side_drawmode,inspector) ...OK"
wait_until "the Inspector to show" box_shown 6
inspector_choice 0 136                      # the Meter popup, beside the key in the first row
await "inspector(zientry,2) ...OK"
save_by_menu
notation=$(xq "$song/index.xml" "string(/project/mediaentry[@uuid='$(xq "$slide" 'string(/slide/@refnotation)')']/@path)")
[ "$(xq "$song/$notation" 'string(/notation/@timesignature)')" = 2 ] ||
  fail "the meter chosen saved the notation with time signature $(xq "$song/$notation" 'string(/notation/@timesignature)'), not 3/4 (2)"
read -r changed _ < <(scene_track "$slide") || fail "the changed slide's scene track could not be read"
awk -v q="$changed" -v t="$truth" 'BEGIN { d = q - t * 3; exit !(d < 1e-3 && d > -1e-3) }' ||
  fail "saved after the change to 3/4 the scene track is $changed quarters long, not $truth bars of 3/4"

menu Right Return                           # Edit > Undo (moving Right highlights its first item)
settle
grep '^menubar "Edit"' "$log" | tail -n 1 | grep -qF "Undo Inspector Change" ||
  fail "Edit's entry did not read Undo Inspector Change: $(grep '^menubar "Edit"' "$log" | tail -n 1)"
save_by_menu
all_after=$(targets_value "Num Bars All")
[ "$all_after" = "$all_before" ] || fail "after the meter's undo the bar counter counts $all_after bars, not the $all_before before the change"
read -r undone undone_regions < <(scene_track "$slide") || fail "the undone slide's scene track could not be read"
[ "$undone $undone_regions" = "$quarters $regions" ] ||
  fail "after the meter's undo the scene track is $undone quarters in $undone_regions regions, not $quarters in $regions"
differs=$(same_tree "$work/before.xml" "$slide" 2>&1) || fail "after the meter's undo the slide file is not the one saved before the change: $differs"
import -window root "${QV_SHOT_DIR:-$work}/meter-undo.png" 2>/dev/null || true
quit_by_close_box

echo "the 3/8 score of $truth measures changed to 3/4 ($changed quarters) and undone: $all_after bars on the counter, the scene track $undone quarters in $undone_regions regions, the slide file as before"

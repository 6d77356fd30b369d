#!/usr/bin/env bash
# A slide set up from a score keeps its chords through a save, an open and an undo, in the running
# program under Xvfb. A MusicXML score of four bars, one three-note chord a bar (MuseScore 3 reads
# each bar's one chord of three notes, whole notes in 4/4: at beats 0, 4, 8 and 12), is set up on
# a Title + Keyboard slide through the set-up panel's notation row and Choose. The notation file
# Choose saves (read by xml.etree) holds each chord as a note group at its notes' time (they were
# all saved at 0), and the slide's MIDI (read by midicsv) strikes each chord's notes at its bar's
# tick in the score's order. Then File > Open of the lesson, Create > Bar, File > Save, Edit >
# Undo and File > Save: the notation file and the MIDI are byte for byte (cmp) as the set-up saved
# them. Once the open read each chord's later notes in reverse, and the save after the undo wrote
# the MIDI with them so. The slide file's title cell (read by xml.etree), its box fitted to the
# score's title, holds the same box in its start key (each edge's pole at time 0), and after the
# undo both are as the set-up saved them: the key once held the template's box, which the undo
# played back into the cell. Then the layout Audio + Guitar (a batch script's movielayout), File >
# Save, Edit > Undo and File > Save: the scene file's camera `up` (xml.etree) is as before, a
# direction (w 0), and the notation file is byte for byte as before (its staff group shown and
# staves were the new template's). The reopened slide's screenshot and the one after the layout's
# undo are kept (QV_SHOT_DIR).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

mkdir -p "$work/media"
score="$work/media/Chords.musicxml"
python3 - "$score" <<'PY'
import sys
chords = [("C4", "E4", "G4"), ("F4", "A4", "C5"), ("G4", "B4", "D5"), ("C4", "E4", "G4")]
out = ['<?xml version="1.0" encoding="UTF-8"?>', '<score-partwise version="3.1">',
       '<work><work-title>Four Chords</work-title></work>',
       '<part-list><score-part id="P1"><part-name>Piano</part-name></score-part></part-list>', '<part id="P1">']
for bar, chord in enumerate(chords, 1):
    out.append('<measure number="%d">' % bar)
    if bar == 1:
        out.append('<attributes><divisions>1</divisions><key><fifths>0</fifths></key><time><beats>4</beats>'
                   '<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>')
    for i, note in enumerate(chord):
        out.append('<note>%s<pitch><step>%s</step><octave>%s</octave></pitch><duration>4</duration><type>whole</type></note>'
                   % ("<chord/>" if i else "", note[0], note[1]))
    out.append('</measure>')
out += ['</part>', '</score-partwise>']
open(sys.argv[1], "w").write("\n".join(out) + "\n")
PY
QT_QPA_PLATFORM=offscreen mscore3 -o "$work/Chords.mscx" "$score" >/dev/null 2>&1 || fail "MuseScore could not read the score"
read_by_muse=$(python3 - "$work/Chords.mscx" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
staff = root.find("./Score/Staff")
sig = staff.find(".//TimeSig")
print("%s/%s" % (sig.findtext("sigN"), sig.findtext("sigD")), end="")
for measure in staff.findall("Measure"):
    chords = measure.findall("./voice/Chord")
    print(" %d:%s" % (len(chords), ",".join("%s*%d" % (c.findtext("durationType"), len(c.findall("Note"))) for c in chords)), end="")
print()
PY
)
[ "$read_by_muse" = "4/4 1:whole*3 1:whole*3 1:whole*3 1:whole*3" ] ||
  fail "MuseScore reads the score otherwise than four bars of one whole three-note chord in 4/4: $read_by_muse"

# The score for the notation row's browse button, the lesson's folder for Choose's save, the lesson
# again for File > Open, the batch script of the layout for File > Batch > Run Batch Script.
song="$work/Song.lesson"
printf 'xcommand( drawmode, movielayout,6 )\n' >"$work/layout.txt"
answers=("$score" "$song" "$song" "$work/layout.txt")
keep_setup_panel=1 start
gallery_keys Right                           # Title + Guitar to Title + Keyboard
press_setup_panel 590 100                    # the notation row's browse button
await_start 'panel open "Select Notation Score'
choose_in_setup_panel
wait_until "Choose to save the set-up lesson" log_has_times "file(save,0) ...OK" 1
await_saves_written
wait_until "the set-up panel to close after its Choose" box_hidden 9
slide=$(slide_file "$song" 1)
[ "$(xq "$slide" 'string(/slide/moviecanvas/@layout)')" = 1 ] ||
  fail "the slide was set up as template $(xq "$slide" 'string(/slide/moviecanvas/@layout)'), not Title + Keyboard"
uuid=$(xq "$slide" 'string(/slide/@refnotation)')
notation="$song/$(xq "$song/index.xml" "string(//mediaentry[@uuid='$uuid']/@path)")"
[ -f "$notation" ] || fail "the slide names no notation file of the lesson ($uuid)"
midi="${slide%.xli}.mid"

# group_times: each note group's time, and its first note's, as "group/note" in the file's order.
group_times() {
  python3 - "$notation" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
notes = {n.get("uuid"): n.get("time") for n in root.iter("note")}
out = []
for g in root.iter("notegroup"):
    first = [v for k, v in sorted(g.attrib.items()) if k.startswith("noteref")][0].split(",")[0]
    out.append("%g/%g" % (float(g.get("time")), float(notes[first])))
print(" ".join(out))
PY
}
# struck: the MIDI's note-ons as "tick:key" in the file's order, by midicsv.
struck() { midicsv "$midi" | awk -F', *' '$3 == "Note_on_c" && $6 != 0 { printf "%s:%s ", $2, $5 }'; }
chords="0:60 0:64 0:67 384:65 384:69 384:72 768:67 768:71 768:74 1152:60 1152:64 1152:67 "
[ "$(group_times)" = "0/0 4/4 8/8 12/12" ] || fail "the set-up saved the chords at the times $(group_times) (group/first note), not 0, 4, 8, 12"
[ "$(struck)" = "$chords" ] || fail "the set-up's MIDI strikes $(struck), not the score's chords in its order"
cp "$notation" "$work/notation.before"
cp "$midi" "$work/midi.before"

# title_cell: the slide's title cell (its first text cell, showing the score's title) as "box X0 Y0
# X1 Y1 key X0 Y0 X1 Y1", the box its attributes, the key its edges' poles at time 0.
title_cell() {
  python3 - "$slide" <<'PY'
import sys, xml.etree.ElementTree as ET
slide = ET.parse(sys.argv[1]).getroot()
cell = next(c for c in slide.iter("moviecell") if c.get("text") == "Four Chords")
edges = ("tx0", "ty0", "tx1", "ty1")
poles = {ch.get("name"): [p.get("value") for p in ch.findall("pole") if float(p.get("time")) == 0.0]
         for ch in cell.findall("channel")}
print("box", " ".join(cell.get(e) for e in edges), "key", " ".join((poles.get(e) or ["none"])[0] for e in edges))
PY
}
title=$(title_cell) || fail "the slide file holds no title cell showing the score's title"
read -r _ x0 y0 x1 y1 _ k0 l0 k1 l1 <<<"$title"
[ "$x0 $y0 $x1 $y1" = "$k0 $l0 $k1 $l1" ] || fail "the set-up saved the title's box apart from its start key: $title"

opens=$(grep -cxF "file(open,0) ...OK" "$log" || true)
menu Down Down Return                        # File > Open..., the lesson itself
wait_until "File > Open of the lesson" log_has_times "file(open,0) ...OK" $((opens + 1))
show_3d_frame
shot reopened
menu Right Right Down Down Down Return       # Create > Bar
await "create(roman,0) ...OK"
save_by_menu
menu Right Return                            # Edit > Undo
settle
save_by_menu
[ "$(struck)" = "$chords" ] || fail "after the open, Create > Bar and its undo the MIDI strikes $(struck), not the score's chords in its order"
cmp "$work/midi.before" "$midi" || fail "after the open, Create > Bar and its undo the slide's MIDI is not as the set-up saved it"
cmp "$work/notation.before" "$notation" || fail "after the open, Create > Bar and its undo the notation file is not as the set-up saved it"
[ "$(title_cell)" = "$title" ] || fail "after the open, Create > Bar and its undo the title cell is $(title_cell), not as the set-up saved it: $title"

# camera_up: the scene's cameras' up vectors, by xml.etree.
scene=$(scene_file "$song" 1)
camera_up() { python3 -c 'import sys, xml.etree.ElementTree as ET; print(" / ".join(c.get("up") for c in ET.parse(sys.argv[1]).getroot().iter("camera")))' "$scene"; }
up_before=$(camera_up)
case "$up_before" in *", 0.000, 1.000, 0.000, 0.000"* | "0.000, 1.000, 0.000, 0.000"*) ;; *) fail "the set-up saved the camera's up as $up_before" ;; esac
menu Down Down Down Down Down Down Down Down Down Right Return   # File > Batch > Run Batch Script...
await "batch(open,0) ...OK"
save_by_menu
[ "$(xq "$slide" 'string(/slide/moviecanvas/@layout)')" = 6 ] || fail "the batch script did not lay the slide out as Audio + Guitar"
menu Right Return                            # Edit > Undo
settle
save_by_menu
[ "$(xq "$slide" 'string(/slide/moviecanvas/@layout)')" = 1 ] || fail "the layout's undo left the slide at layout $(xq "$slide" 'string(/slide/moviecanvas/@layout)')"
[ "$(camera_up)" = "$up_before" ] || fail "after the layout's undo the camera's up is saved as $(camera_up), not $up_before"
cmp "$work/notation.before" "$notation" || fail "after the layout's undo the notation file is not as before (staff group $(xq "$notation" 'string(/notation/@active_staffgroup)'))"
[ "$(title_cell)" = "$title" ] || fail "after the layout's undo the title cell is $(title_cell), not $title"
shot layout-undone
quit_by_close_box
echo "MuseScore: $read_by_muse; the chords saved at $(group_times) and struck as the score gives them, after the open and an undo too; the title cell ($title) and the camera's up ($up_before) given back by the undos"

#!/usr/bin/env bash
# File > Add File... of a MusicXML score under Xvfb, the panels answered by a script
# (QUIRABELLE_PANEL_SCRIPT): two bars in F major with a chord, a flat and a tie are read under the
# progress text "Reading Notation File..." without an alert, and File > Save writes it as the
# lesson's ".xno" notation, whose notes (read by python3's XML parser) are the score's pitches at
# its onsets and lengths. A ".xml" file that is no score is refused with "Failed Reading MusicXML
# file".
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"

own_home
mkdir -p "$work/media"
score="$work/media/Lesson.xml"
cat > "$score" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.0">
  <part-list><score-part id="P1"><part-name>Melody</part-name></score-part></part-list>
  <part id="P1">
    <measure number="1">
      <attributes><divisions>2</divisions><key><fifths>-1</fifths></key>
        <time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>
      <note><pitch><step>F</step><octave>4</octave></pitch><duration>2</duration><type>quarter</type></note>
      <note><chord/><pitch><step>A</step><octave>4</octave></pitch><duration>2</duration><type>quarter</type></note>
      <note><pitch><step>B</step><alter>-1</alter><octave>4</octave></pitch><duration>2</duration><type>quarter</type></note>
      <note><pitch><step>G</step><octave>4</octave></pitch><duration>2</duration><type>quarter</type></note>
      <note><pitch><step>C</step><octave>5</octave></pitch><duration>2</duration><type>quarter</type><tie type="start"/></note>
    </measure>
    <measure number="2">
      <note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><type>half</type><tie type="stop"/></note>
      <note><pitch><step>F</step><octave>4</octave></pitch><duration>4</duration><type>half</type></note>
    </measure>
  </part>
</score-partwise>
XML
printf '<?xml version="1.0"?>\n<recipe><step>Mix</step></recipe>\n' > "$work/media/Recipe.xml"
song="$work/Song.lesson"

answers=("$song" "$score" "$work/media/Recipe.xml")
start
sleep 1  # the session starts from the event loop once the window shows
menu Down Down Down Down Down Down Return   # File > Add File... (it first asks where to save the project)
await "file(add,file) ...OK"
grep -qxF 'progress "" "Reading Notation File..."' "$log" || fail "the score was not read under its progress text"
grep -q '^alert ' "$log" && fail "reading the score raised an alert"
menu Down Down Down Down Return             # File > Save: the score is kept as the lesson's notation
await "file(save,0) ...OK"
/usr/bin/python3 - "$song/Notation/Lesson.xno" <<'PY' || fail "the saved notation does not hold the score's notes"
import sys, xml.etree.ElementTree as ET
notes = sorted((int(n.get("note")), float(n.get("time")), float(n.get("duration"))) for n in ET.parse(sys.argv[1]).iter("note"))
# F4 and A4 together, B flat 4, G4, C5 tied over the bar line, F4 in the second bar (quarter notes).
wanted = sorted([(65, 0, 1), (69, 0, 1), (70, 1, 1), (67, 2, 1), (72, 3, 1), (72, 4, 2), (65, 6, 2)])
if notes != wanted:
    print("notes (MIDI note, onset, length):", notes, "wanted:", wanted)
    sys.exit(1)
PY
menu Down Down Down Down Down Down Return   # File > Add File... of a file that is no score
await_times "file(add,file) ...Failed" 1
grep -q 'Failed Reading MusicXML file' "$log" || fail "the file that is no score was not refused with its message"
quit_by_close_box

echo "the score was added without an alert and saved with its notes; the file that is no score was refused"

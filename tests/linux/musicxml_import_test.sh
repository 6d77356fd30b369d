#!/usr/bin/env bash
# File > Add File... of a MusicXML score under Xvfb, the panels answered by a script
# (QUIRABELLE_PANEL_SCRIPT): two bars in F major with a chord, a flat and a tie are read under the
# progress text "Reading Notation File..." without an alert and become the start-up slide's
# notation. File > Save writes it as the lesson's ".xno" notation, whose notes (read by python3's
# XML parser) are the score's pitches at its onsets and lengths; File > Export > MIDI... then plays
# them: what the score adds to the slide's MIDI (python3-mido, against an export before the score
# was added) is what MuseScore plays from the same file. The slide's title cell shows the score's
# work title. A ".xml" file that is no score is refused
# with "Failed Reading MusicXML file".
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

mkdir -p "$work/media"
score="$work/media/Lesson.xml"
cat > "$score" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.0">
  <work><work-title>Minuet in F</work-title></work>
  <part-list><score-part id="P1"><part-name>Melody</part-name></score-part></part-list>
  <part id="P1">
    <measure number="1">
      <attributes><divisions>2</divisions><key><fifths>-1</fifths></key>
        <time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>
      <note><pitch><step>F</step><octave>5</octave></pitch><duration>2</duration><type>quarter</type></note>
      <note><chord/><pitch><step>A</step><octave>5</octave></pitch><duration>2</duration><type>quarter</type></note>
      <note><pitch><step>B</step><alter>-1</alter><octave>5</octave></pitch><duration>2</duration><type>quarter</type></note>
      <note><pitch><step>G</step><octave>5</octave></pitch><duration>2</duration><type>quarter</type></note>
      <note><pitch><step>C</step><octave>6</octave></pitch><duration>2</duration><type>quarter</type><tie type="start"/><notations><tied type="start"/></notations></note>
    </measure>
    <measure number="2">
      <note><pitch><step>C</step><octave>6</octave></pitch><duration>4</duration><type>half</type><tie type="stop"/><notations><tied type="stop"/></notations></note>
      <note><pitch><step>F</step><octave>5</octave></pitch><duration>4</duration><type>half</type></note>
    </measure>
  </part>
</score-partwise>
XML
printf '<?xml version="1.0"?>\n<recipe><step>Mix</step></recipe>\n' > "$work/media/Recipe.xml"
song="$work/Song.lesson"

midi="$work/out/Lesson.mid"
mkdir -p "$work/out"
before="$work/out/Before.mid"
# The slide set up first: a score added to a slide not set up would wait in the set-up panel.
start_set_up_lesson "$before" "$score" "$midi" "$work/media/Recipe.xml"
menu Down Down Down Down Down Down Down Down Right Down Return  # File > Export > MIDI... of the slide alone
await "file(export,midi) ...OK"
menu Down Down Down Down Down Down Return   # File > Add File...
await "file(add,file) ...OK"
grep -qxF 'progress "" "Reading Notation File..."' "$log" || fail "the score was not read under its progress text"
grep -q '^alert ' "$log" && fail "reading the score raised an alert"
save_by_menu                               # File > Save: the score is kept as the lesson's notation
shot titled                                # the slide's title cell, as the teacher sees it
# The slide's title cell, still holding its template's text, shows the score's work title.
/usr/bin/python3 - "$song" <<'PY' || fail "the slide's title cell does not show the score's title"
import sys, glob, xml.etree.ElementTree as ET
texts = [(e.tag, e.get("text")) for path in glob.glob(sys.argv[1] + "/Slide/*.xli") for e in ET.parse(path).iter() if e.get("text")]
if ("moviecell", "Minuet in F") not in texts:
    print("cell texts:", texts)
    sys.exit(1)
PY
/usr/bin/python3 - "$song/Notation/Lesson.xno" <<'PY' || fail "the saved notation does not hold the score's notes"
import sys, xml.etree.ElementTree as ET
notes = sorted((int(n.get("note")), float(n.get("time")), float(n.get("duration"))) for n in ET.parse(sys.argv[1]).iter("note"))
# F5 and A5 together, B flat 5, G5, C6 tied over the bar line, F5 in the second bar (quarter notes).
wanted = sorted([(77, 0, 1), (81, 0, 1), (82, 1, 1), (79, 2, 1), (84, 3, 1), (84, 4, 2), (77, 6, 2)])
if notes != wanted:
    print("notes (MIDI note, onset, length):", notes, "wanted:", wanted)
    sys.exit(1)
PY
menu Down Down Down Down Down Down Down Down Right Down Return  # File > Export > MIDI...
await_times "file(export,midi) ...OK" 2
[ -s "$midi" ] || fail "nothing was exported to $midi"
QT_QPA_PLATFORM=offscreen mscore3 -o "$work/out/Truth.mid" "$score" >/dev/null 2>&1 || fail "MuseScore could not play the fixture"
/usr/bin/python3 - "$before" "$midi" "$work/out/Truth.mid" <<'PY' || fail "the exported MIDI does not play the score's notes"
import sys, collections, mido
def struck(path):
    f = mido.MidiFile(path)
    notes = collections.Counter()
    for t in f.tracks:
        now = 0
        for m in t:
            now += m.time
            if m.type == 'note_on' and m.velocity > 0:
                notes[(m.note, now / f.ticks_per_beat)] += 1
    return notes
# The score lies above every note of the slide's own song (which grows by a section to hold it):
# what it added up there is what MuseScore plays from the fixture.
added = collections.Counter({k: v for k, v in (struck(sys.argv[2]) - struck(sys.argv[1])).items() if k[0] >= 72})
truth = struck(sys.argv[3])
if added != truth or not truth:
    print("added (MIDI note, onset in quarters):", sorted(added.elements()), "MuseScore:", sorted(truth.elements()))
    sys.exit(1)
PY
menu Down Down Down Down Down Down Return   # File > Add File... of a file that is no score
await_times "file(add,file) ...Failed" 1
grep -q 'Failed Reading MusicXML file' "$log" || fail "the file that is no score was not refused with its message"
quit_by_close_box

echo "the score was added without an alert and saved with its notes; the file that is no score was refused"

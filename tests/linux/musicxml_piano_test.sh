#!/usr/bin/env bash
# File > Add File... under Xvfb of a piano score as score programs write them (".musicxml", the
# extension MuseScore gives its MusicXML): a one-beat pickup in 4/4, dotted 16ths, ties over the
# bar lines in both hands, treble and bass staves, G major and a change to C major in bar 3. It is
# read with one alert, the summary, which names the file and the later key; Create > Cell >
# Notation Cell then shows the notation, and Help > Interface State > Targets reads back its staves
# as treble and bass, its meter 4/4 and its key G major; Play > Play or Pause plays it, and Bar
# Entries shows the bars the play walks at the section's bars, 0, 4, 8... quarters, the pickup in
# the first. File > Save keeps every note: each pitch sounds over the lesson's notation (.xno,
# python3's XML parser) where MuseScore plays it from the same file (python3-mido), three quarters
# later (the pickup ends the first bar), and its title is the one MuseScore shows (the largest
# centred credit of the page: the score names no title); File > Export > MIDI... strikes each note
# (a tie once) where MuseScore strikes it, as late, at the score's tempo of 180. The menus export no MusicXML: the unit tests check the
# written score against MuseScore.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

mkdir -p "$work/media"
score="$work/media/Piano.musicxml"
cat > "$score" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1">
  <defaults><page-layout><page-height>1600</page-height><page-width>1200</page-width></page-layout></defaults>
  <credit page="1"><credit-words default-x="600" default-y="1500" justify="center" valign="top" font-size="22">Morning Piece</credit-words></credit>
  <credit page="1"><credit-words default-x="600" default-y="1440" justify="center" valign="top" font-size="12">for piano</credit-words></credit>
  <credit page="1"><credit-words default-x="1100" default-y="1400" justify="right" valign="top" font-size="28">A. Composer</credit-words></credit>
  <part-list><score-part id="P1"><part-name>Piano</part-name></score-part></part-list>
  <part id="P1">
    <measure number="0" implicit="yes">
      <attributes><divisions>8</divisions><key><fifths>1</fifths></key>
        <time><beats>4</beats><beat-type>4</beat-type></time><staves>2</staves>
        <clef number="1"><sign>G</sign><line>2</line></clef><clef number="2"><sign>F</sign><line>4</line></clef></attributes>
      <direction placement="above"><direction-type><words>Lively</words></direction-type><staff>1</staff><sound tempo="180"/></direction>
      <note><pitch><step>D</step><octave>5</octave></pitch><duration>8</duration><voice>1</voice><type>quarter</type><staff>1</staff></note>
    </measure>
    <measure number="1">
      <note><pitch><step>G</step><octave>5</octave></pitch><duration>3</duration><voice>1</voice><type>16th</type><dot/><staff>1</staff></note>
      <note><pitch><step>A</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>32nd</type><staff>1</staff></note>
      <note><pitch><step>B</step><octave>5</octave></pitch><duration>4</duration><voice>1</voice><type>eighth</type><staff>1</staff></note>
      <note><pitch><step>C</step><octave>6</octave></pitch><duration>8</duration><voice>1</voice><type>quarter</type><staff>1</staff></note>
      <note><pitch><step>E</step><octave>6</octave></pitch><duration>16</duration><tie type="start"/><voice>1</voice><type>half</type><staff>1</staff><notations><tied type="start"/></notations></note>
      <backup><duration>32</duration></backup>
      <note><pitch><step>G</step><octave>2</octave></pitch><duration>32</duration><tie type="start"/><voice>5</voice><type>whole</type><staff>2</staff><notations><tied type="start"/></notations></note>
    </measure>
    <measure number="2">
      <note><pitch><step>E</step><octave>6</octave></pitch><duration>8</duration><tie type="stop"/><voice>1</voice><type>quarter</type><staff>1</staff><notations><tied type="stop"/></notations></note>
      <note><pitch><step>D</step><octave>6</octave></pitch><duration>3</duration><voice>1</voice><type>16th</type><dot/><staff>1</staff></note>
      <note><pitch><step>B</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>32nd</type><staff>1</staff></note>
      <note><pitch><step>A</step><octave>5</octave></pitch><duration>4</duration><voice>1</voice><type>eighth</type><staff>1</staff></note>
      <note><pitch><step>F</step><alter>1</alter><octave>5</octave></pitch><duration>16</duration><voice>1</voice><type>half</type><staff>1</staff></note>
      <backup><duration>32</duration></backup>
      <note><pitch><step>G</step><octave>2</octave></pitch><duration>16</duration><tie type="stop"/><voice>5</voice><type>half</type><staff>2</staff><notations><tied type="stop"/></notations></note>
      <note><pitch><step>D</step><octave>3</octave></pitch><duration>16</duration><voice>5</voice><type>half</type><staff>2</staff></note>
    </measure>
    <measure number="3">
      <attributes><key><fifths>0</fifths></key></attributes>
      <note><pitch><step>C</step><octave>6</octave></pitch><duration>3</duration><voice>1</voice><type>16th</type><dot/><staff>1</staff></note>
      <note><pitch><step>B</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>32nd</type><staff>1</staff></note>
      <note><pitch><step>A</step><octave>5</octave></pitch><duration>12</duration><voice>1</voice><type>quarter</type><dot/><staff>1</staff></note>
      <note><pitch><step>G</step><octave>5</octave></pitch><duration>16</duration><tie type="start"/><voice>1</voice><type>half</type><staff>1</staff><notations><tied type="start"/></notations></note>
      <backup><duration>32</duration></backup>
      <note><pitch><step>C</step><octave>3</octave></pitch><duration>32</duration><tie type="start"/><voice>5</voice><type>whole</type><staff>2</staff><notations><tied type="start"/></notations></note>
    </measure>
    <measure number="4">
      <note><pitch><step>G</step><octave>5</octave></pitch><duration>24</duration><tie type="stop"/><voice>1</voice><type>half</type><dot/><staff>1</staff><notations><tied type="stop"/></notations></note>
      <backup><duration>24</duration></backup>
      <note><pitch><step>C</step><octave>3</octave></pitch><duration>24</duration><tie type="stop"/><voice>5</voice><type>half</type><dot/><staff>2</staff><notations><tied type="stop"/></notations></note>
    </measure>
  </part>
</score-partwise>
XML
song="$work/Song.lesson"

subject_reports_past() { [ "$(grep -cF -- "question \"$1\" \"" "$log" || true)" -gt "$2" ]; }
# report SUBJECT KEYS...: chooses the Interface State subject by the keys after the submenu's first
# entry, waits for one more question titled SUBJECT than before and prints its text.
report() {
  local subject=$1 before
  shift
  before=$(grep -cF -- "question \"$subject\" \"" "$log" || true)
  menu Left Up Right "$@" Return   # Help > Interface State > ... (Left from File wraps round to Help)
  wait_until "Help > Interface State > $subject to show its report" subject_reports_past "$subject" "$before"
  awk -v head="question \"$subject\" \"" 'index($0, head) == 1 { text = ""; on = 1 } on { text = text $0 "\n" }
       on && / -> [A-Za-z]*$/ { on = 0; last = text } END { printf "%s", last }' "$log"
}

before="$work/Before.mid"
midi="$work/Piano.mid"
# The Targets and Bar Entries reports are questions: each takes an answer.
# The slide set up first: a score added to a slide not set up would wait in the set-up panel.
start_set_up_lesson "$before" "$score" cancel cancel "$midi"
menu Down Down Down Down Down Down Down Down Right Down Return  # File > Export > MIDI... of the slide alone
await "file(export,midi) ...OK"
menu Down Down Down Down Down Down Return   # File > Add File...
await "file(add,file) ...OK"
grep -qxF 'progress "" "Reading Notation File..."' "$log" || fail "the score was not read under its progress text"
# One alert: the summary, naming the file and the key it does not show.
alerts=$(grep -c '^alert ' "$log" || true)
[ "$alerts" = 1 ] || fail "reading the score raised $alerts alerts, not the one summary: $(grep '^alert ' "$log" | head -3)"
summary=$(sed -n '/^alert /,$p' "$log")
grep -qF "Piano.musicxml\" was read with these changes" <<<"$summary" || fail "the summary does not name the file: $summary"
grep -qF "The key changes later" <<<"$summary" || fail "the summary does not say the key changes: $summary"
grep -qiF "dotted" <<<"$summary" && fail "the summary speaks of dotted notes, which the notation holds: $summary"

show_3d_frame
menu Right Right Down Down Down Down Down Down Down Down Right Down Down Return   # Create > Cell > Notation Cell
await_start "create(moviecell,notation_"
grep -qE '^create\(moviecell,notation_[a-z]+\) \.\.\.OK$' "$log" || fail "Create > Cell > Notation Cell made no cell"
[ -n "${QV_KEEP_SHOT:-}" ] && { settle; shot cell; convert "$work/cell.ppm" "$QV_KEEP_SHOT"; }

text=$(report Targets)
notation=$(sed -n $'s/^Target Notation \t= //p' <<<"$text")
[ -n "$notation" ] && [ "$notation" != Nil ] || fail "the report names no notation after the score was added: $text"
grep -qxF $'Notation Staves \t= Treble Clef, Bass Clef' <<<"$text" || fail "the notation's staves are not treble and bass: $text"
grep -qxF $'Notation Meter \t= 4 / 4' <<<"$text" || fail "the notation's meter is not the score's 4/4: $text"
grep -qxF $'Notation Key \t\t= G Major' <<<"$text" || fail "the notation's key is not the score's first, G major: $text"

menu Right Right Right Right Right Home Down Down Return   # Play > Play or Pause
await "playback(play,0.0) ...OK"
# The bars the play walks: the pickup bar and the score's four, 4 quarters each from 0; the first
# holds the pickup's one note and, as a note on a bar line lies in both bars, the two struck on the
# next bar's first beat (G5 and G2).
entries=$(report "Bar Entries" Down Down Down Down Down Down Down Down)
for bar in 0 1 2 3 4; do
  grep -qE "^BE\[$bar\] = .*, notes=[1-9][0-9]*, pos=$((bar * 4)).0, dur=4.0," <<<"$entries" ||
    fail "bar $bar is not walked from $((bar * 4)) quarters with notes: $entries"
done
grep -qE '^BE\[0\] = .*, notes=3, ' <<<"$entries" || fail "the first bar holds other than the pickup and the next downbeat: $entries"
[ "$(grep -c '^alert ' "$log" || true)" = 1 ] || fail "playing the score raised an alert: $(grep '^alert ' "$log" | tail -1)"
menu Right Right Right Right Right Home Down Down Return   # Play > Play or Pause: the play stops
await_times "playback(play,0.0) ...OK" 2

save_by_menu                               # File > Save: the score is kept as the lesson's notation
QT_QPA_PLATFORM=offscreen mscore3 -o "$work/Truth.mid" "$score" >/dev/null 2>&1 || fail "MuseScore could not play the fixture"
QT_QPA_PLATFORM=offscreen mscore3 -o "$work/Truth.mscx" "$score" >/dev/null 2>&1 || fail "MuseScore could not lay out the fixture"
# The score names no title: the notation's is the one MuseScore shows, the largest centred credit.
/usr/bin/python3 - "$song/Notation" "$work/Truth.mscx" <<'PY' || fail "the saved notation's title is not the one MuseScore shows"
import sys, glob, xml.etree.ElementTree as ET
shown = [''.join(t.find('text').itertext()).strip() for t in ET.parse(sys.argv[2]).iter('Text') if t.findtext('style') == 'Title']
ours = [v.split('|', 1)[1] for path in glob.glob(sys.argv[1] + "/*.xno") for e in ET.parse(path).iter() for v in e.attrib.values()
        if v.startswith('TITLE|')]
if not shown or ours != shown[:1]:
    print("ours:", ours, "MuseScore:", shown)
    sys.exit(1)
PY
/usr/bin/python3 - "$song/Notation" "$work/Truth.mid" <<'PY' || fail "the saved notation does not sound as MuseScore plays the score"
import sys, glob, collections, mido, xml.etree.ElementTree as ET
# Where each pitch sounds, in quarters, its held spans joined: a tie and its notes sound as one.
def spans(notes):
    by = collections.defaultdict(list)
    for pitch, start, end in notes:
        by[pitch].append([start, end])
    out = {}
    for pitch, runs in by.items():
        runs.sort()
        joined = [runs[0]]
        for s, e in runs[1:]:
            if s <= joined[-1][1] + 1e-3: joined[-1][1] = max(joined[-1][1], e)
            else: joined.append([s, e])
        out[pitch] = [(round(s, 3), round(e, 3)) for s, e in joined]
    return out
ours = []
for path in glob.glob(sys.argv[1] + "/*.xno"):
    for n in ET.parse(path).iter("note"):
        if n.get("note") is not None:
            t, d = float(n.get("time")), float(n.get("duration"))
            ours.append((int(n.get("note")), t, t + d))
f = mido.MidiFile(sys.argv[2])
heard = []
for t in f.tracks:
    now, on = 0, {}
    for m in t:
        now += m.time
        if m.type == 'note_on' and m.velocity > 0: on[m.note] = now
        elif m.type in ('note_on', 'note_off') and m.note in on:
            s = on.pop(m.note)
            # MuseScore lets a note go a tick early; the pickup ends our first bar, 3 quarters on.
            heard.append((m.note, s / f.ticks_per_beat + 3, round((now + 1) / f.ticks_per_beat * 32) / 32 + 3))
if not heard or spans(ours) != spans(heard):
    print("ours:", sorted(spans(ours).items()))
    print("MuseScore:", sorted(spans(heard).items()))
    sys.exit(1)
PY
menu Down Down Down Down Down Down Down Down Right Down Return  # File > Export > MIDI...
await_times "file(export,midi) ...OK" 2
[ -s "$midi" ] || fail "nothing was exported to $midi"
/usr/bin/python3 - "$before" "$midi" "$work/Truth.mid" <<'PY' || fail "the exported MIDI does not strike the score's notes where MuseScore does"
import sys, collections, mido
def struck(path, shift=0):
    f = mido.MidiFile(path)
    notes = collections.Counter()
    for t in f.tracks:
        now = 0
        for m in t:
            now += m.time
            if m.type == 'note_on' and m.velocity > 0:
                notes[(m.note, now / f.ticks_per_beat + shift)] += 1
    return notes
before = struck(sys.argv[1])
# What the score added to the slide's MIDI, on the pitches the slide's own song does not play (its
# chords grow with the sections that hold the score): a tied note is struck once, three quarters
# after MuseScore strikes it.
song = {note for note, _ in before}
# The score's tempo is the slide's: the MIDI plays at 180 quarters a minute, as MuseScore does.
def tempos(path):
    return [round(mido.tempo2bpm(m.tempo)) for t in mido.MidiFile(path).tracks for m in t if m.type == 'set_tempo']
if tempos(sys.argv[2])[:1] != [180] or tempos(sys.argv[3])[:1] != [180]:
    print("tempo (quarters a minute):", tempos(sys.argv[2]), "MuseScore:", tempos(sys.argv[3]))
    sys.exit(1)
added = collections.Counter({k: v for k, v in (struck(sys.argv[2]) - before).items() if k[0] not in song})
truth = collections.Counter({k: v for k, v in struck(sys.argv[3], 3).items() if k[0] not in song})
if added != truth or len(truth) < 10:
    print("added (MIDI note, onset in quarters):", sorted(added.elements()), "MuseScore:", sorted(truth.elements()))
    sys.exit(1)
PY
quit_by_close_box

echo "the piano score was added with the one summary; its notation cell holds treble and bass staves in 4/4 and G major, plays its bars from the section's, the pickup at the end of the first, and is saved and exported as MuseScore plays it, at its tempo, under the title MuseScore shows"

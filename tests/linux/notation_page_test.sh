#!/usr/bin/env bash
# A lesson whose page is one notation cell (drawn in red) holding a treble staff with the C major
# scale in quarters, written by the program's own writer, is opened from the command line under
# Xvfb. A screenshot of the window then holds, inside the cell, five evenly spaced rows of the
# staff's colour running across it (the staff lines) and ink of that colour between them away from
# the rows (the note heads and stems): notation_page_check.py reads the pixels; the chords' titles
# over the staff read at 4.5:1 or more (contrast_check.py). Quits by the close box.
# Then lessons of four bars plain and marked (notation_marks_check.py finds the rest, the sharp and
# the tie), and of two eighths D4 and F5 apart and as a chord (notation_chord_check.py finds them
# apart as two voices, F5 stemmed up and D4 down with no stem across the staff, and the chord's one
# stem rising above it).
# Last a six-string tablature: its letters and fret numbers read at 4.5:1 or more (contrast_check.py).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
lessonmaker=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

lesson=$("$lessonmaker" "$work") || fail "the lesson could not be written"
# A voice and a piano in 3/8, as score programs write them: the voice rests eleven measures and
# enters in the twelfth; the piano's right hand plays eighths beamed in threes, its left hand (bass
# clef) a dotted quarter a bar.
mkdir -p "$work/media"
score="$work/media/VoicePiano.musicxml"
/usr/bin/python3 - "$score" <<'PY'
import sys
def note(step, octave, duration, kind, more=""):
    return ("<note><pitch><step>%s</step><octave>%d</octave></pitch><duration>%d</duration><type>%s</type>%s</note>"
            % (step, octave, duration, kind, more))
time = "<time><beats>3</beats><beat-type>8</beat-type></time>"
voice, piano = [], []
for m in range(1, 17):
    v = p = '<measure number="%d">' % m
    if m == 1:
        v += "<attributes><divisions>2</divisions>%s<clef><sign>G</sign><line>2</line></clef></attributes>" % time
        p += ('<attributes><divisions>2</divisions>%s<staves>2</staves><clef number="1"><sign>G</sign><line>2</line></clef>'
              '<clef number="2"><sign>F</sign><line>4</line></clef></attributes>' % time)
    v += '<note><rest measure="yes"/><duration>3</duration></note>' if m < 12 else note("E", 5, 2, "quarter") + note("D", 5, 1, "eighth")
    for step, beam in zip("CEG", ("begin", "continue", "end")):
        p += note(step, 5 if m % 2 else 4, 1, "eighth", '<staff>1</staff><beam number="1">%s</beam>' % beam)
    p += "<backup><duration>3</duration></backup>" + note("C", 3, 3, "quarter", "<dot/><staff>2</staff>")
    voice.append(v + "</measure>")
    piano.append(p + "</measure>")
open(sys.argv[1], "w").write('<?xml version="1.0" encoding="UTF-8"?>\n<score-partwise version="3.1"><part-list>'
    '<score-part id="P1"><part-name>Voice</part-name></score-part><score-part id="P2"><part-name>Piano</part-name></score-part>'
    '</part-list><part id="P1">' + "".join(voice) + '</part><part id="P2">' + "".join(piano) + "</part></score-partwise>\n")
PY
answers=("$score")
start "$lesson"
await "file(open,$lesson) ...OK"
# The page shows in the work box's 3D frame.
frame=$(await_frame "$win") || fail "the lesson's view does not show its 3D frame: $frame"
# The page draws over the frames after the window shows: the screenshot is read again until the
# check finds it (read_shot CHECK PPM [ARGS]: takes the window into PPM and keeps the reading of the
# check given ARGS and PPM).
reading=""
read_shot() {
  local check=$1 ppm=$2
  shift 2
  xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$ppm"
  reading=$(python3 "$(dirname "$0")/$check" "$@" "$ppm")
}
wait_until "the notation cell's staff and notes (notation_page_check.py)" read_shot notation_page_check.py "$work/shot.ppm"
case "$reading" in Failure:*) fail "${reading#Failure: }" ;; esac
staff=$reading
# Over the staff the chord titles and diagrams: the target change's lit yellow over the first bar,
# the second change's in the cell's red beside it.
wait_until "the chord titles and diagrams over the staff (notation_titles_check.py)" read_shot notation_titles_check.py "$work/shot.ppm"
titles=$reading
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/shot.ppm" "$QV_KEEP_SHOT-page.png"
case "$titles" in Failure:*) fail "${titles#Failure: }" ;; esac
# Both chord titles read at 4.5:1 or more against what is behind them (contrast_check.py): each
# title's box is where its ink lies in the band above the staff's top line, the yellow one's left
# of the middle of the two and the red one's right of it.
places=$(python3 - "$(dirname "$0")" "$work/shot.ppm" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from notation_page_check import red_of, staff_lines
from ppm import read_ppm
width, height, pixels = read_ppm(sys.argv[2])
top = staff_lines(width, height, pixels)[0][0]
px = lambda x, y: pixels[3 * (y * width + x):3 * (y * width + x) + 3]
band = range(max(0, top - 160), top - 20)
yellow = [(x, y) for y in band for x in range(width) if (lambda p: p[0] > 200 and p[1] > 200 and p[2] < 90)(px(x, y))]
if yellow:
    xs, ys = [p[0] for p in yellow], [p[1] for p in yellow]
    print("yellow chord title %d %d %d %d" % (min(xs) - 4, min(ys) - 3, max(xs) + 5, max(ys) + 4))
    right = max(xs) + 40
    # The red title, above its diagram: its reddest rows are the topmost red ink right of the yellow.
    red = [(x, y) for y in range(min(ys) - 10, max(ys) + 10) for x in range(right, width) if red_of(width, pixels, x, y)]
    if red:
        xs, ys = [p[0] for p in red], [p[1] for p in red]
        print("red chord title %d %d %d %d" % (min(xs) - 4, min(ys) - 3, max(xs) + 5, max(ys) + 4))
PY
)
[ "$(wc -l <<<"$places")" = 2 ] || fail "the two chord titles were not found above the staff: $places"
echo "$places" | python3 "$(dirname "$0")/contrast_check.py" "$work/shot.ppm" 4.5 >"$work/contrast" || fail "$(cat "$work/contrast")"

# File > Add File... of the voice-and-piano score, the set-up panel it opens chosen: the cell shows
# three staves with treble, treble and bass clefs; Help > Interface State > Targets reads back the
# layout: the voice rests in bars 1 to 11 and enters in the file's bar 12, the right hand's eighths
# are one beam a bar, the left hand's notes none, and the slide counts the file's 16 bars.
subject_reports_past() { [ "$(grep -cF -- "question \"$1\" \"" "$log" || true)" -gt "$2" ]; }
report() {
  local subject=$1 before
  before=$(grep -cF -- "question \"$subject\" \"" "$log" || true)
  menu Left Up Right Return   # Help > Interface State > Targets (Left from File wraps round to Help)
  wait_until "Help > Interface State > $subject to show its report" subject_reports_past "$subject" "$before"
  awk -v head="question \"$subject\" \"" 'index($0, head) == 1 { text = ""; on = 1 } on { text = text $0 "\n" }
       on && / -> [A-Za-z]*$/ { on = 0; last = text } END { printf "%s", last }' "$log"
}
menu Down Down Down Down Down Down Return   # File > Add File...
await "file(add,file) ...OK"
choose_in_setup_panel
wait_until "the set-up panel to close after its Choose" box_hidden 9
await_frame "$win" >/dev/null || fail "the slide's 3D frame does not show again after the score was added"
text=$(report Targets)
for staff in "1 	= Treble Clef" "2 	= Treble Clef" "3 	= Bass Clef"; do
  grep -qxF "Shown Staff $staff" <<<"$text" || fail "the cell does not show staff $staff: $(grep '^Shown Staff' <<<"$text")"
done
grep -q '^Shown Staff 4' <<<"$text" && fail "the cell shows a fourth staff: $(grep '^Shown Staff' <<<"$text")"
for bar in 1 2 3 4 5 6 7 8 9 10 11; do
  grep -qxF "Staff 1 Bar $bar 	= r ; beams" <<<"$text" || fail "the voice's bar $bar is not its rest: $(grep "^Staff 1 Bar $bar " <<<"$text")"
done
grep -qxF 'Staff 1 Bar 12 	= 76 74 ; beams' <<<"$text" || fail "the voice does not enter in bar 12: $(grep '^Staff 1 Bar 1[12] ' <<<"$text")"
for bar in 1 2 15 16; do
  grep -qE "^Staff 2 Bar $bar 	= [0-9]+ [0-9]+ [0-9]+ ; beams 3\$" <<<"$text" ||
    fail "the right hand's bar $bar is not one beam of three: $(grep "^Staff 2 Bar $bar " <<<"$text")"
  grep -qxF "Staff 3 Bar $bar 	= 48 ; beams" <<<"$text" || fail "the left hand's bar $bar is not its C3: $(grep "^Staff 3 Bar $bar " <<<"$text")"
done
grep -qxF 'Num Bars All 		= 16' <<<"$text" || fail "the slide does not count the file's 16 bars: $(grep '^Num Bars' <<<"$text")"
grep -q '^Staff [123] Bar 17 ' <<<"$text" && fail "the staves hold bars past the file's 16"
wait_until "the score's three staves with their clefs (notation_staves_check.py --score)" \
  read_shot notation_staves_check.py "$work/score.ppm" --score treble treble bass
case "$reading" in Failure:*) fail "${reading#Failure: }" ;; esac
clefs=$reading
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/score.ppm" "$QV_KEEP_SHOT-score.png"
quit_by_close_box
echo "the notation cell shows its staff and notes: $staff"
echo "and its chords over the bars: $titles; $(tr '\n' ';' <"$work/contrast")"
echo "a voice-and-piano score added shows $clefs, the voice entering in bar 12 of 16"

# Opens the lesson of the kind and leaves its settled screenshot in $work/<kind>.ppm.
shoot() {
  local kind=$1
  lesson=$("$lessonmaker" "$work" "$kind") || fail "the $kind lesson could not be written"
  start "$lesson"
  await "file(open,$lesson) ...OK"
  await_frame "$win" >/dev/null || fail "the $kind lesson's view does not show its 3D frame"
  wait_until "the $kind lesson's staff (notation_page_check.py)" read_shot notation_page_check.py "$work/$kind.ppm"
  # One more frame, once the window has handled all before it: the page as it settled.
  settle
  xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$work/$kind.ppm"
  [ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/$kind.ppm" "$QV_KEEP_SHOT-$kind.png"
  quit_by_close_box
}
shoot bars
shoot marks
reading=$(python3 "$(dirname "$0")/notation_marks_check.py" "$work/bars.ppm" "$work/marks.ppm") || fail "${reading#Failure: }"
echo "the marks show: $reading"
shoot apart
shoot chord
reading=$(python3 "$(dirname "$0")/notation_chord_check.py" "$work/apart.ppm" "$work/chord.ppm") || fail "${reading#Failure: }"
echo "the chord shares its stem: $reading"
# A tablature in the cell: its letters and fret numbers read at 4.5:1 or more against what is behind
# them (contrast_check.py). They are the ink of the staff's red lightened to read on its plate, in
# the band of the string lines; the leftmost cluster is the letters, the others a fret number each
# (tab_places: found when they are the letters and four numbers).
tab_places() {
  xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$work/tab.ppm"
  places=$(python3 - "$(dirname "$0")" "$work/tab.ppm" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm
width, height, pixels = read_ppm(sys.argv[2])
px = lambda x, y: pixels[3 * (y * width + x):3 * (y * width + x) + 3]
red = lambda p: p[0] - max(p[1], p[2]) > 80
rows = [y for y in range(height) if sum(1 for x in range(0, width, 2) if red(px(x, y))) > width // 6]
if not rows:
    sys.exit(0)
ink = sorted((x, y) for y in range(max(0, rows[0] - 30), min(height, rows[-1] + 30)) for x in range(width)
             if (lambda p: p[0] > 240 and 100 < p[1] < 150 and abs(p[1] - p[2]) < 8)(px(x, y)))
clusters = []
for x, y in ink:
    if clusters and x - clusters[-1][-1][0] <= 6:
        clusters[-1].append((x, y))
    else:
        clusters.append([(x, y)])
# The guitar standing over the staff has pink glints too, but no plate behind them.
boxes = []
for c in clusters:
    xs, ys = [p[0] for p in c], [p[1] for p in c]
    box = [px(x, y) for y in range(min(ys) - 2, max(ys) + 3) for x in range(min(xs) - 2, max(xs) + 3)]
    if sum(1 for p in box if max(p) < 40) * 4 >= len(box):
        boxes.append((xs, ys))
for k, (xs, ys) in enumerate(boxes):
    print("%s %d %d %d %d" % ("TAB-letters" if k == 0 else "fret-number-%d" % k, min(xs) - 3, min(ys) - 3, max(xs) + 4, max(ys) + 4))
PY
  )
  [ "$(wc -l <<<"$places")" = 5 ]
}
lesson=$("$lessonmaker" "$work" tab) || fail "the tab lesson could not be written"
start "$lesson"
await "file(open,$lesson) ...OK"
await_frame "$win" >/dev/null || fail "the tab lesson's view does not show its 3D frame"
wait_until "the tablature's letters and four fret numbers" tab_places
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/tab.ppm" "$QV_KEEP_SHOT-tab.png"
quit_by_close_box
echo "$places" | python3 "$(dirname "$0")/contrast_check.py" "$work/tab.ppm" 4.5 >"$work/contrast" || fail "$(cat "$work/contrast")"
echo "the tablature's texts read: $(tr '\n' ';' <"$work/contrast")"

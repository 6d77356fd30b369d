#!/usr/bin/env bash
# Two outside files added to one lesson under Xvfb, each set beside MuseScore 3's reading of it:
# a Guitar Pro 4 song of ten guitar tracks (our generator, tests/generic/data/guitarpro/gen.py), then
# a score for voice and piano (three staves, 3/4, twelve measures). After File > Add File... and
# Create > Cell > Notation Cell, Help > Interface State > Targets reads back the staves the cell
# shows, each with its height, and the bar counter:
# - the song: its active track alone, a treble staff and its tablature, the treble staff over 25
#   pixels high; "Bar: 1 / 4" for its four bars (MuseScore's count). A double click on the cell
#   shows its Inspector, whose "Active Group:" popup picks the third track; the cell then shows
#   that track's notes (MuseScore's third part) at the same heights.
# - the score: all three staves (treble, treble, bass) at the one staff height the song's treble
#   staff had, never shrunk; "Bar: 1 / 12".
# Screenshots of the window and MuseScore's pages of both files are kept in $QV_SHOT_DIR (or the
# work folder) to be looked at side by side.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
check_dir="$(cd "$(dirname "$0")" && pwd)"

shots=${QV_SHOT_DIR:-$work}
mkdir -p "$work/media" "$shots"
tab="$work/media/Ten.gp4"
/usr/bin/python3 "$check_dir/../generic/data/guitarpro/gen.py" ten-tracks.gp4 "$tab" || fail "the generator wrote no tablature"
score="$work/media/Lied.musicxml"
/usr/bin/python3 - "$score" <<'PY'
import sys
steps = ["C", "D", "E", "F", "G", "A", "B"]
def note(step, octave, duration, kind, staff=None, voice=1):
    where = "" if staff is None else "<staff>%d</staff>" % staff
    return ("<note><pitch><step>%s</step><octave>%d</octave></pitch><duration>%d</duration><voice>%d</voice>"
            "<type>%s</type>%s</note>" % (step, octave, duration, voice, kind, where))
voice, piano = ['<part id="P1">'], ['<part id="P2">']
for m in range(1, 13):
    voice.append('<measure number="%d">' % m)
    piano.append('<measure number="%d">' % m)
    if m == 1:
        voice.append('<attributes><divisions>2</divisions><key><fifths>0</fifths></key><time><beats>3</beats>'
                     '<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>')
        piano.append('<attributes><divisions>2</divisions><key><fifths>0</fifths></key><time><beats>3</beats>'
                     '<beat-type>4</beat-type></time><staves>2</staves><clef number="1"><sign>G</sign><line>2</line></clef>'
                     '<clef number="2"><sign>F</sign><line>4</line></clef></attributes>')
    voice.append(note(steps[m % 7], 5, 4, "half") + note(steps[(m + 2) % 7], 5, 2, "quarter"))
    piano.append("".join(note(steps[(m + k) % 7], 4, 2, "quarter", 1) for k in range(3)))
    piano.append('<backup><duration>6</duration></backup>' + note(steps[m % 7], 3, 6, "half", 2, 2).replace("<type>half</type>", "<type>half</type><dot/>"))
    voice.append("</measure>")
    piano.append("</measure>")
open(sys.argv[1], "w").write(
    '<?xml version="1.0" encoding="UTF-8"?>\n<score-partwise version="3.1"><work><work-title>Lied</work-title></work>'
    '<part-list><score-part id="P1"><part-name>Voice</part-name></score-part>'
    '<score-part id="P2"><part-name>Piano</part-name></score-part></part-list>'
    + "".join(voice) + "</part>" + "".join(piano) + "</part></score-partwise>\n")
PY

# MuseScore's reading of both: its parts and measures, and its pages as pictures.
for file in "$tab" "$score"; do
  name=$(basename "${file%.*}")
  QT_QPA_PLATFORM=offscreen mscore3 -o "$work/$name.mscx" "$file" >/dev/null 2>&1 || fail "MuseScore could not read $file"
  QT_QPA_PLATFORM=offscreen mscore3 -o "$shots/$name-musescore.png" "$file" >/dev/null 2>&1 || fail "MuseScore drew no page of $file"
done
# musescore PART: the parts, the measures of the first staff and the pitches of the part's first
# staff's first measure ("64 66 67 69") in MuseScore's reading.
musescore() {
  /usr/bin/python3 - "$1" "$2" <<'PY'
import sys, xml.etree.ElementTree as ET
score = ET.parse(sys.argv[1]).getroot().find("Score")
parts = score.findall("Part")
staff_id = parts[int(sys.argv[2]) - 1].find("Staff").get("id")
staff = [s for s in score.findall("Staff") if s.get("id") == staff_id][0]
pitches = [n.findtext("pitch") for c in staff.find("Measure").find("voice").findall("Chord") for n in c.findall("Note")]
print(len(parts), len(staff.findall("Measure")), " ".join(pitches))
PY
}
read -r tab_parts tab_bars tab_third <<<"$(musescore "$work/Ten.mscx" 3)"
[ "$tab_parts" = 10 ] && [ "$tab_bars" = 4 ] || fail "MuseScore reads $tab_parts parts of $tab_bars bars in the song, not ten of four"
read -r score_parts score_bars score_voice <<<"$(musescore "$work/Lied.mscx" 1)"
read -r _ _ score_piano <<<"$(musescore "$work/Lied.mscx" 2)"
[ "$score_parts" = 2 ] && [ "$score_bars" = 12 ] || fail "MuseScore reads $score_parts parts of $score_bars bars in the score, not two of twelve"

subject_reports_past() { [ "$(grep -cF -- "question \"$1\" \"" "$log" || true)" -gt "$2" ]; }
# report SUBJECT KEYS...: Help > Interface State > SUBJECT (the keys after the submenu's first
# entry); prints the report's text.
report() {
  local subject=$1 before
  shift
  before=$(grep -cF -- "question \"$subject\" \"" "$log" || true)
  menu Left Up Right "$@" Return   # Left from File wraps round to Help
  wait_until "Help > Interface State > $subject to show its report" subject_reports_past "$subject" "$before"
  awk -v head="question \"$subject\" \"" 'index($0, head) == 1 { text = ""; on = 1 } on { text = text $0 "\n" }
       on && / -> [A-Za-z]*$/ { on = 0; last = text } END { printf "%s", last }' "$log"
}
value() { sed -n "s/^$1 \t*= //p" <<<"$text"; }
shown() { grep '^Shown Staff' <<<"$text" | tr '\t' ' ' | paste -sd ';'; }
# Our pitches of a shown staff's first bar, as MuseScore writes them (the guitar's sound, an octave
# under its written notes).
first_bar() { value "Staff $1 Bar 1" | sed 's/ ; beams.*//' | tr ' ' '\n' | awk -v d="$2" 'NF { printf "%s%d", (n++ ? " " : ""), $1 - d }'; }

# The slide set up first: a file added to a slide not set up would wait in the set-up panel.
# The answers, in the order the panels ask: the song's file, the Targets and Slide Cells reports,
# the Active Group popup's choice, the Targets report, the score's file, its Targets report, the
# popup's choice of the piano and the last report.
start_set_up_lesson "$tab" cancel cancel "Guitar 3" cancel "$score" cancel "Piano" cancel
menu Down Down Down Down Down Down Return   # File > Add File...: the song
await "file(add,file) ...OK"
show_3d_frame
menu Right Right Down Down Down Down Down Down Down Down Right Down Down Return   # Create > Cell > Notation Cell
await_start "create(moviecell,notation_"
settle
shot song
text=$(report Targets)
[ "$(value 'Shown Staff 1')" = "Treble Clef" ] && [ "$(value 'Shown Staff 2')" = "6-String Guitar Tab" ] ||
  fail "the song's cell does not show its active track's staff and tablature: $(shown)"
grep -q '^Shown Staff 3 ' <<<"$text" && fail "the song's cell shows more than its active track: $(shown)"
treble=$(value 'Shown Staff 1 Height')
[ -n "$treble" ] && /usr/bin/python3 -c "import sys; sys.exit(0 if float('$treble') > 25 else 1)" ||
  fail "the song's treble staff is ${treble:-not} pixels high, not readable"
counter=$(value 'Bar Counter')
[ "$counter" = "Bar: 1 / $tab_bars" ] || fail "the song's bar counter reads \"$counter\", not \"Bar: 1 / $tab_bars\""
first=$(first_bar 1 12)
[ -n "$first" ] || fail "the song's cell lays out no notes in its first bar: $(value 'Staff 1 Bar 1')"

# The cell's Inspector: a double click in the cell's middle (its box from Slide Cells, in fractions
# of the page from its bottom left, on the frame read off the window).
cells=$(report "Slide Cells" Down Down Down Down)
box=$(grep -m1 'Notation' <<<"$cells" | sed -n 's/.*tx0=\([0-9.]*\), ty0=\([0-9.]*\), tx1=\([0-9.]*\), ty1=\([0-9.]*\).*/\1 \2 \3 \4/p')
[ -n "$box" ] || fail "Slide Cells names no notation cell: $cells"
view_entry 16                               # View > Slide Media in Inspector
await "drawmode(sideview,on) ...OK"
view_entry 15                               # View > Inspector or Slides: the Inspector
await "drawmode(side_drawmode,inspector) ...OK"
wait_until "the Inspector to show" box_shown 6
settle
shot beside
read -r fx fy fw fh <<<"$(python3 "$check_dir/slide_picture_check.py" frame "$work/beside.ppm")" || fail "no slide frame in the window"
read -r cx cy <<<"$(python3 -c "
x0, y0, x1, y1 = map(float, '$box'.split())
print(int($fx + $fw * (x0 + x1) / 2), int($fy + $fh * (1 - (y0 + y1) / 2)))")"
# active_group NAME: a double click on the cell shows its Inspector, whose "Active Group:" popup
# (the page's sixth row, rows 20.15 pixels apart; the arrow ends the field) then takes NAME, the
# next answer of the panel script.
# The Inspector's reading (inspector_lib.sh) shoots the window with no name, as shot.ppm: the
# window's own shot takes that name then.
eval "$(declare -f shot | sed '1s/^shot /window_shot /')"
. "$check_dir/inspector_lib.sh"
shot() { window_shot "${1:-shot}"; }
active_group() {
  local chosen
  chosen=$(grep -cF 'menu "MenuInspectorCombo" [' "$log" || true)
  xdotool mousemove --window "$win" "$cx" "$cy" click --repeat 2 --delay 80 1
  # The Inspector already shows (the slide's media): its rows are the cell's only once a frame
  # after the double click is drawn, and a click before that (a loaded machine) missed the popup.
  settle
  eval "$(xdotool getwindowgeometry --shell "$win")"
  read -r x5 _ <<<"$(box_place 6)"
  strip=$(caption) ||
    fail "the Inspector's caption strip never showed: $strip"
  read -r _ bottom _ <<<"$strip"
  local row_top=$((bottom + 1 + 2015 * 5 / 100 + 4))
  xdotool mousemove --window "$win" $((x5 + 82 + 140 - 8)) $((row_top + 8)) click 1
  wait_until "the Active Group popup's choice" log_has_times_start 'menu "MenuInspectorCombo" [' $((chosen + 1))
  grep -F 'menu "MenuInspectorCombo" [' "$log" | tail -1 | grep -qF -- "-> $1" ||
    fail "the Active Group popup did not take $1: $(grep -F MenuInspectorCombo "$log" | tail -1)"
  settle
}
log_has_times_start() { [ "$(cut -c1-${#1} "$log" | grep -cF -- "$1" || true)" -ge "$2" ]; }

active_group "Guitar 3"
shot third
text=$(report Targets)
[ "$(value 'Shown Staff 1')" = "Treble Clef" ] && [ "$(value 'Shown Staff 2')" = "6-String Guitar Tab" ] &&
  ! grep -q '^Shown Staff 3 ' <<<"$text" || fail "the third track is not shown alone: $(shown)"
# The Inspector's column narrows the frame: a staff keeps its share of the frame's width.
read -r _ _ fw0 _ <<<"$(python3 "$check_dir/slide_picture_check.py" frame "$work/song.ppm")" || fail "no slide frame in the song's shot"
height=$(value 'Shown Staff 1 Height')
/usr/bin/python3 -c "import sys; sys.exit(0 if abs($height / $fw - $treble / $fw0) < 0.02 * $treble / $fw0 else 1)" ||
  fail "the third track's staff is $height pixels high in a frame $fw wide, the first's $treble in one $fw0 wide"
treble=$height
third=$(first_bar 1 12)
[ "$third" = "$tab_third" ] || fail "the cell shows \"$third\" in the third track's first bar, MuseScore \"$tab_third\""
[ "$third" != "$first" ] || fail "the first and third tracks' bars read alike: \"$first\""

# staves_are CLEF...: the cell shows these staves and no more, each at the staff height.
staves_are() {
  local n=0 clef
  for clef in "$@"; do
    n=$((n + 1))
    [ "$(value "Shown Staff $n")" = "$clef" ] || fail "the score's staff $n shows \"$(value "Shown Staff $n")\", not \"$clef\": $(shown)"
    [ "$(value "Shown Staff $n Height")" = "$treble" ] ||
      fail "the score's staff $n is $(value "Shown Staff $n Height") pixels high, not the staff height $treble: $(shown)"
  done
  grep -q "^Shown Staff $((n + 1)) " <<<"$text" && fail "the score's cell shows more staves than the group's $n: $(shown)"
  return 0
}
menu Down Down Down Down Down Down Return   # File > Add File...: the score
await_times "file(add,file) ...OK" 2
grep -qF 'cannot be read' "$log" && fail "the score was refused: $(grep -F 'cannot be read' "$log" | head -1)"
settle
shot score
# The cell's ground lies under its staves: the voice staff's five lines (rows with a dark run of
# 120 pixels, half the cell's width) each have the white ground right above and below them, not
# the page.
/usr/bin/python3 - "$work/score.ppm" <<'PY' || fail "the score's staff lines are not on the cell's white ground"
import re, sys
with open(sys.argv[1], "rb") as f:
    data = f.read()
head = re.match(rb"P6(?:\s+|#[^\n]*\n)*(\d+)(?:\s+|#[^\n]*\n)*(\d+)(?:\s+|#[^\n]*\n)*\d+\s", data)
w, h, pixels = int(head.group(1)), int(head.group(2)), data[head.end():]
def grey(x, y):
    return sum(pixels[3 * (y * w + x):3 * (y * w + x) + 3]) / 3
lines = 0
for y in range(3, h - 3):
    run = best = 0
    for x in range(w):
        # Dark here, light two rows above and two below: a staff line on a white ground.
        run = run + 1 if grey(x, y) < 90 and grey(x, y - 2) > 220 and grey(x, y + 2) > 220 else 0
        best = max(best, run)
    lines += best > 120
print("staff lines on the white ground:", lines)
sys.exit(0 if lines >= 5 else 1)
PY
text=$(report Targets)
counter=$(value 'Bar Counter')
[ "$counter" = "Bar: 1 / $score_bars" ] || fail "the score's bar counter reads \"$counter\", not \"Bar: 1 / $score_bars\""
# The voice, the active group, at the staff height; the piano's two staves beside it only if they
# fit at that height too, else reached by the Active Group popup.
if [ "$(value 'Shown Staff 2')" = "Treble Clef" ]; then
  staves_are "Treble Clef" "Treble Clef" "Bass Clef"
else
  staves_are "Treble Clef"
  [ "$(first_bar 1 0)" = "$score_voice" ] || fail "the voice's first bar reads \"$(first_bar 1 0)\", MuseScore's \"$score_voice\""
  active_group "Piano"
  shot piano
  text=$(report Targets)
  staves_are "Treble Clef" "Bass Clef"
fi
[ "$(first_bar 1 0)" = "$score_piano" ] || [ "$(first_bar 2 0)" = "$score_piano" ] ||
  fail "the piano's first bar reads \"$(first_bar 1 0)\", MuseScore's \"$score_piano\""
quit_by_close_box
echo "the ten-track song shows one track at a time ($treble pixels a staff), the voice and piano score each group at that height; bars 1 / $tab_bars and 1 / $score_bars"

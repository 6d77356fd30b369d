#!/usr/bin/env bash
# Each slide shows and plays its own instrument, in the running program under Xvfb at 1280 x 800, in
# one lesson of guitar and bass slides (one program start):
# - View > Instrument > Bass on the first slide of a Title + Guitar lesson, to a second slide and
#   back: the bass keeps its red body (the red pixels of the 3D frame, wood_check.py) and the
#   guitar slide between shows the guitar in its wood, not a red body.
# - The Instrument box follows the slide shown: "Guitar" with six rows of strings on the guitar
#   slide, "Bass" with four on the bass slide (Help > Interface State > Targets, what the box draws;
#   the window with the box is kept as a screenshot).
# - A slide set up with a Guitar Pro 4 song of a guitar and a bass, its notation cell's "Active
#   Group:" then the bass (the slide follows it, as the Inspector says); then Create > Slide set up
#   with a Guitar Pro 3 tab of one six-string guitar (MuseScore 3 reads six strings): that slide
#   shows a guitar in its wood, no red body, and its tab's six lines ("6-String Guitar Tab" in the
#   Targets report), never the 3D bass and a four-line tab the slide before gave it.
# - Two slides set up as Title + Keyboard with a score of one held chord each (C E G; D F# A in
#   3/8), sharing the keyboard model: each played by Space and paused lights its own chord's keys
#   (the blue-violet note colours counted, wood_check.py), the other slide's keyboard then shows
#   none before it has played, and each slide shown again shows the keys it paused on, not the
#   chord the other slide played last.
# QV_SHOT_DIR keeps every screenshot.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
dropper=$(readlink -f "$3")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/slides_lib.sh"
here="$(cd "$(dirname "$0")" && pwd)"
check="$here/wood_check.py"

mkdir -p "$work/media"
band="$work/media/Band.gp4"
/usr/bin/python3 - "$here/../generic/data/guitarpro" "$band" <<'PY' || fail "the generator wrote no song"
import sys
sys.path.insert(0, sys.argv[1])
import gen
open(sys.argv[2], "wb").write(gen.song_bytes(dict(tempo=100, bars=[(4, 4)], tracks=[
    dict(name="Lead", beats=[[gen.q((0, 3)), gen.q((1, 2)), gen.q((2, 0), d=-1)]]),
    dict(name="Bass", tuning=[28, 33, 38, 43], beats=[[gen.q((0, 5)), gen.q((1, 0)), gen.q((1, 2), d=-1)]])])))
PY
tab="$work/media/Scale.gp3"
/usr/bin/python3 "$here/../generic/data/guitarpro/gen.py" scale.gp3 "$tab" || fail "the generator wrote no tab"
# MuseScore's reading of the tab: one part, on a staff of six strings.
QT_QPA_PLATFORM=offscreen mscore3 -o "$work/Scale.mscx" "$tab" >/dev/null 2>&1 || fail "MuseScore could not read $tab"
strings=$(/usr/bin/python3 - "$work/Scale.mscx" <<'PY'
import sys, xml.etree.ElementTree as ET
score = ET.parse(sys.argv[1]).getroot().find("Score")
print(" ".join(str(len(p.findall(".//Instrument/StringData/string"))) for p in score.findall("Part")))
PY
)
[ "$strings" = 6 ] || fail "MuseScore reads strings \"$strings\" in the tab, not one part of six"

# report SUBJECT KEYS...: Help > Interface State > SUBJECT (the keys after the submenu's first
# entry); prints the report's text. Each report is a panel the script of answers closes.
subject_reports_past() { [ "$(grep -cF -- "question \"$1\" \"" "$log" || true)" -gt "$2" ]; }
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
log_has_times_start() { [ "$(grep -cF -- "$1" "$log" || true)" -ge "$2" ]; }

# frame NAME: a shot of the window once settled, and the 3D frame's place in it as fx fy fw fh.
frame() {
  settle
  shot "$1"
  read -r fx fy fw fh <<<"$(box_place 3)"
  [ -n "$fx" ] || fail "$1: the 3D frame is not shown ($boxes)"
}
# bass NAME WHAT: the 3D frame shows the bass in its red paint; guitar NAME WHAT: the guitar in
# its wood, without a red body.
bass() {
  frame "$1"
  local n
  n=$(/usr/bin/python3 "$check" red "$work/$1.ppm" "$fx" "$fy" "$fw" "$fh")
  [ "$n" -ge 5000 ] || fail "$2: the bass shows $n red pixels, not its red body"
  echo "$2: $n red pixels"
}
guitar() {
  frame "$1"
  local n verdict
  n=$(/usr/bin/python3 "$check" red "$work/$1.ppm" "$fx" "$fy" "$fw" "$fh")
  [ "$n" -lt 500 ] || fail "$2: $n red pixels in the 3D frame, a bass's red body"
  verdict=$(/usr/bin/python3 "$check" wood "$work/$1.ppm" "$fx" "$fy" "$fw" "$fh") || fail "$2: ${verdict#Failure: }"
  echo "$2: $verdict"
}
# box_is TITLE WHAT: the Instrument box is titled TITLE (with its rows of strings).
box_is() {
  text=$(report Targets)
  [ "$(value 'Instrument Box')" = "$1" ] || fail "$2: the Instrument box shows \"$(value 'Instrument Box')\", not \"$1\""
  echo "$2: the Instrument box shows $1"
}
# new_slide_with FILE: Create > Slide, FILE dropped opens the set-up panel holding it, and Choose.
slides=0
new_slide_with() {
  menu Right Right Return   # Create > Slide
  slides=$((slides + 1))
  await_times "create(slide,0) ...OK" "$slides"
  settle
  drop_on_window "$1"
  wait_until "the set-up panel to show with the dropped $1" box_shown 9
  local saves
  saves=$(grep -cxF "file(save,0) ...OK" "$log" || true)
  choose_in_setup_panel
  wait_until "Choose to save the lesson" log_has_times "file(save,0) ...OK" $((saves + 1))
  await_saves_written
  wait_until "the set-up panel to close after its Choose" box_hidden 9
}

# The answers after the set-up's own: the reports' panels closed, the "Active Group:" popup's Bass.
start_set_up_lesson cancel cancel cancel "Bass" cancel cancel
xdotool windowsize --sync "$win" 1280 800
settle
show_slides_column
show_3d_frame

# ---- View > Instrument > Bass on a slide, to another and back ----
new_slide
slides=1
to_slide 1
menu Left Left Left Left Down Down Down Down Right Down Down Return   # View > Instrument > Bass
await "drawmode(instrument,bass) ...OK"
bass bass "the first slide after View > Instrument > Bass"
to_slide 2
guitar guitar "the second slide, a guitar slide"
box_is "Guitar, 6 strings" "the guitar slide after the bass slide"
to_slide 1
bass bass-again "the first slide shown again"
box_is "Bass, 4 strings" "the bass slide shown again"
# The box itself, to be looked at: shown on the guitar slide, closed by Escape.
to_slide 2
view_entry 4    # View > Computer Keys Play the Instrument: their HUD would hang over the box
await "drawmode(alphanumerictarget,instrument) ...OK"
view_entry 17   # View > Show Instrument
await "drawmode(instrvisible,on) ...OK"
settle
shot box
xdotool key --window "$win" Escape
wait_until "the Instrument box to close after Escape" box_hidden 5

# ---- A guitar tab on a slide made after a bass slide ----
new_slide_with "$band"
# The notation cell's Inspector: a double click on the cell (its box from Slide Cells, in fractions
# of the page from its bottom left, on the frame read off the window) across its middle, 6% of its
# height above its bottom edge: clear of its staves, which stand in its upper part and may run
# close to its right edge (a press on a staff makes the staff the target and selects nothing, and
# the cell's middle may lie on one); its
# "Active Group:" popup (the page's sixth row, rows 20.15 pixels apart; the arrow ends the field)
# takes Bass, the script's answer.
cells=$(report "Slide Cells" Down Down Down Down)
cell=$(grep -m1 'Notation' <<<"$cells" | sed -n 's/.*tx0=\([0-9.]*\), ty0=\([0-9.]*\), tx1=\([0-9.]*\), ty1=\([0-9.]*\).*/\1 \2 \3 \4/p')
[ -n "$cell" ] || fail "Slide Cells names no notation cell: $cells"
view_entry 15   # View > Inspector or Slides: the Inspector
await "drawmode(side_drawmode,inspector) ...OK"
wait_until "the Inspector to show" box_shown 6
settle
shot beside
read -r px py pw ph <<<"$(/usr/bin/python3 "$here/slide_picture_check.py" frame "$work/beside.ppm")" || fail "no slide frame in the window"
read -r cx cy <<<"$(/usr/bin/python3 -c "
x0, y0, x1, y1 = map(float, '$cell'.split())
print(int($px + $pw * (x0 + x1) / 2), int($py + $ph * (1 - (y0 + 0.06 * (y1 - y0)))))")"
# The Inspector's reading (inspector_lib.sh) shoots the window with no name, as shot.ppm.
eval "$(declare -f shot | sed '1s/^shot /window_shot /')"
. "$here/inspector_lib.sh"
shot() { window_shot "${1:-shot}"; }
chosen=$(grep -cF 'menu "MenuInspectorCombo" [' "$log" || true)
xdotool mousemove --window "$win" "$cx" "$cy" click --repeat 2 --delay 80 1
# The Inspector already shows: its rows are the cell's only once a frame after the double click is
# drawn, and a click before that (a loaded machine) missed the popup.
settle
eval "$(xdotool getwindowgeometry --shell "$win")"
read -r x5 _ <<<"$(box_place 6)"
strip=$(caption) || fail "the Inspector's caption strip never showed: $strip"
read -r _ bottom _ <<<"$strip"
row_top=$((bottom + 1 + 2015 * 5 / 100 + 4))
xdotool mousemove --window "$win" $((x5 + 82 + 140 - 8)) $((row_top + 8)) click 1
wait_until "the Active Group popup's choice" log_has_times_start 'menu "MenuInspectorCombo" [' $((chosen + 1))
grep -F 'menu "MenuInspectorCombo" [' "$log" | tail -1 | grep -qF -- "-> Bass" ||
  fail "the Active Group popup did not take Bass: $(grep -F MenuInspectorCombo "$log" | tail -1)"
view_entry 15   # View > Inspector or Slides: the Slides again
await "drawmode(side_drawmode,slides) ...OK"
bass band-bass "the slide whose active group is the bass"
new_slide_with "$tab"
guitar tab "the slide set up with the guitar tab after the bass slide"
text=$(report Targets)
[ "$(value 'Shown Staff 2')" = "6-String Guitar Tab" ] ||
  fail "the guitar tab shows as \"$(value 'Shown Staff 2')\", not its $strings strings"
[ "$(value 'Instrument Box')" = "Guitar, 6 strings" ] ||
  fail "the guitar tab's slide plays \"$(value 'Instrument Box')\" on the Instrument box"
echo "the guitar tab's slide: a guitar, its tab of $strings lines"

# ---- Each keyboard slide lights its own notes ----
# Two slides set up as Title + Keyboard, each with a score of one chord held through every bar:
# C4 E4 G4 in 4/4, and D4 F#4 A4 in 3/8 with two sharps (MuseScore reads both). The keyboard
# model is the one every such slide shares. Played and paused, each slide's keyboard shows the
# keys it paused on; another slide's shows its own, none before it has played (it showed the
# keys of the slide played last).
mkdir -p "$work/scores"
chord_score() {   # chord_score FILE BEATS BEAT-TYPE FIFTHS DURATION STEP:ALTER:OCTAVE...
  local file=$1 beats=$2 type=$3 fifths=$4 duration=$5 m note first
  shift 5
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<score-partwise version="3.0"><part-list><score-part id="P1"><part-name>Chord</part-name></score-part></part-list><part id="P1">'
    for m in 1 2 3 4 5 6; do
      echo "<measure number=\"$m\">"
      [ "$m" = 1 ] && echo "<attributes><divisions>2</divisions><key><fifths>$fifths</fifths></key><time><beats>$beats</beats><beat-type>$type</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>"
      first=1
      for note in "$@"; do
        IFS=: read -r step alter octave <<<"$note"
        echo "<note>$([ "$first" = 1 ] || echo '<chord/>')<pitch><step>$step</step>$([ "$alter" = 0 ] || echo "<alter>$alter</alter>")<octave>$octave</octave></pitch><duration>$duration</duration></note>"
        first=0
      done
      echo '</measure>'
    done
    echo '</part></score-partwise>'
  } >"$file"
  QT_QPA_PLATFORM=offscreen mscore3 -o "${file%.musicxml}.pdf" "$file" >/dev/null 2>&1 && [ -s "${file%.musicxml}.pdf" ] ||
    fail "MuseScore does not read the score fixture $file"
}
chord_score "$work/scores/Ceg.musicxml" 4 4 0 8 C:0:4 E:0:4 G:0:4
chord_score "$work/scores/Dfa.musicxml" 3 8 2 3 D:0:4 F:1:4 A:0:4
# new_keyboard_slide FILE: Create > Slide, FILE dropped opens the set-up panel, its gallery's
# Title + Keyboard tile (the one right of Title + Guitar, the first), and Choose.
new_keyboard_slide() {
  menu Right Right Return   # Create > Slide
  slides=$((slides + 1))
  await_times "create(slide,0) ...OK" "$slides"
  settle
  drop_on_window "$1"
  wait_until "the set-up panel to show with the dropped $1" box_shown 9
  press_setup_panel 190 240
  xdotool key Right
  settle
  local saves
  saves=$(grep -cxF "file(save,0) ...OK" "$log" || true)
  choose_in_setup_panel
  wait_until "Choose to save the lesson" log_has_times "file(save,0) ...OK" $((saves + 1))
  await_saves_written
  wait_until "the set-up panel to close after its Choose" box_hidden 9
  # The lesson's first slide was set up, not made: the new slide, made after the last, is one past.
  [ "$(xq "$(slide_file "$song" $((slides + 1)))" "string(/*/moviecanvas/@layout)")" = 1 ] ||
    fail "slide $((slides + 1)) is not set up as Title + Keyboard"
}
new_keyboard_slide "$work/scores/Ceg.musicxml"
ceg=$((slides + 1))
new_keyboard_slide "$work/scores/Dfa.musicxml"
dfa=$((slides + 1))
show_3d_frame
# lit_keys NAME: a steady shot of the 3D frame, and its count of lit-key pixels in $lit.
lit_keys() {
  settle
  read -r fx fy fw fh <<<"$(box_place 3)"
  [ -n "$fx" ] || fail "$1: the 3D frame is not shown ($boxes)"
  steady "$1"
  lit=$(/usr/bin/python3 "$check" keys "$work/$1.ppm" "$fx" "$fy" "$fw" "$fh")
}
unlit() {
  lit_keys "$1"
  [ "$lit" -lt 150 ] || fail "$2: the keyboard shows $lit lit-key pixels, another slide's keys"
  echo "$2: $lit lit-key pixels"
}
lit_now() {
  shot playing
  lit=$(/usr/bin/python3 "$check" keys "$work/playing.ppm" "$fx" "$fy" "$fw" "$fh")
  reading="$lit lit-key pixels"
  [ "$lit" -ge 600 ]
}
# play_and_pause NAME: Space over the 3D frame plays the slide, Space again once its chord's keys
# light pauses it; the paused keys are NAME's shot.
play_and_pause() {
  settle
  read -r fx fy fw fh <<<"$(box_place 3)"
  xdotool mousemove --window "$win" $((fx + fw / 2)) $((fy + fh / 2))
  xdotool key --window "$win" space
  wait_until "the played chord's keys to light" lit_now
  xdotool key --window "$win" space
  lit_keys "$1"
  [ "$lit" -ge 600 ] || fail "$1: the paused slide's keyboard shows $lit lit-key pixels, not its chord"
  echo "$1: $lit lit-key pixels"
}
same_keys() {
  local verdict
  verdict=$(/usr/bin/python3 "$check" samekeys "$work/$1.ppm" "$work/$2.ppm" "$fx" "$fy" "$fw" "$fh") ||
    fail "$3: ${verdict#Failure: }"
  echo "$3: $verdict"
}
unlit dfa-new "the D major slide, not played yet"
to_slide "$ceg"
unlit ceg-new "the C major slide, not played yet"
play_and_pause ceg-paused
to_slide "$dfa"
unlit dfa-after-ceg "the D major slide after the C major slide played"
play_and_pause dfa-paused
to_slide "$ceg"
lit_keys ceg-back
same_keys ceg-paused ceg-back "the C major slide shown again after the D major slide played"
to_slide "$dfa"
lit_keys dfa-back
same_keys dfa-paused dfa-back "the D major slide shown again"
quit_by_close_box
echo "each slide showed its own instrument: the bass kept its red, the guitar its wood, the box its title, the tab its strings, each keyboard its own paused chord"

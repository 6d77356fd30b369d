#!/usr/bin/env bash
# Choose of the keyboard's sound template with a score, then Edit > Undo and Edit > Redo, in the
# running program under Xvfb. The session's set-up panel is given a score (MuseScore reads it
# first) by a drop on the window while it shows, the template by the keys (the first clicked, Down a
# row, Right a column: Audio + Keyboard), and Choose saves the lesson. After Edit > Undo, Edit >
# Redo and File > Save the score's notation file, read with xmllint, shows the staff group and
# names the staff notes go to as after Choose: the redo once gave the keyboard's template its
# group again over the score's own (active_staffgroup 0 -> 1), and another staff the notes went to.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

score="$work/Scale.musicxml"
cat > "$score" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.0">
  <part-list><score-part id="P1"><part-name>Piano</part-name></score-part></part-list>
  <part id="P1">
    <measure number="1">
      <attributes><divisions>1</divisions><key><fifths>0</fifths></key>
        <time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>
      <note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>
      <note><pitch><step>E</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>
      <note><pitch><step>G</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>
      <note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>
    </measure>
  </part>
</score-partwise>
XML
QT_QPA_PLATFORM=offscreen mscore3 -o "$work/Scale.pdf" "$score" >/dev/null 2>&1 && [ -s "$work/Scale.pdf" ] ||
  fail "MuseScore does not read the score fixture"

song="$work/Song.lesson"
answers=("$song")
keep_setup_panel=1 start
wait_until "the set-up panel to show" box_shown 9
drop_on_window "$score"
settle
press_setup_panel 190 240
xdotool key Down Down Down Right
settle
shot picked
choose_and_await_save
slide=$(slide_file "$song" 1)
[ "$(xq "$slide" "string(/*/moviecanvas/@layout)")" = 7 ] || fail "Choose did not lay the slide out in Audio + Keyboard (7)"
notation_file() { echo "$song/$(xq "$song/index.xml" "string(//mediaentry[@media='notation']/@path)")"; }
notation=$(notation_file)
[ -f "$notation" ] || fail "the lesson holds no notation file for the score"
view() { xq "$notation" "concat(/notation/@active_staffgroup, ' ', /notation/@ref_last_target_staff)"; }
chosen=$(view)

menu Right Return               # Edit > Undo: the set-up
save_by_menu
menu Right Down Return          # Edit > Redo
save_by_menu
[ "$(notation_file)" = "$notation" ] || fail "the redo gave the slide another notation file: $(notation_file)"
redone=$(view)
shot redone
[ "$redone" = "$chosen" ] ||
  fail "after the redo the score shows staff group and target staff \"$redone\", Choose left \"$chosen\""
echo "the score's staff group and target staff: $chosen after Choose, $redone after its undo and redo"
quit_by_close_box

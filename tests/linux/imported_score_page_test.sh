#!/usr/bin/env bash
# A MusicXML score added by File > Add File... to a set-up Title + Guitar slide, in the running
# program under Xvfb: its long work title, quotes and all ('"Liebe! Liebe!" Was ist schöner als die
# Liebe?'), becomes the title cell's text whole in the saved slide file (read by xmllint) and is
# drawn inside the page, clear of both its edges (wrapped or made smaller, never cut off there);
# and since the score has no chord symbols, the Timeline's first bar names no chord (the song's
# default "C" is not made up over a score in D). The other ways a score comes in leave no chord
# either: the set-up panel (Ctrl+.) turns the slide into Title + Keyboard with a D major score in
# 3/8 taken by its notation row's browse button, and a 2D keyboard cell (Create > Cell) then lights
# no key, where the section's stand-in C major lit C4 E4 G4 (keyboard_check.py reads the keys off
# the screenshot, the cell where Help > Interface State > Slide Cells places it); a score of 22
# bars in an alto clef dropped on the window (qv_xdnd_drop) lengthens the song, and still no key is
# lit and every bar of the saved slide file waits for its chord (xmllint), the bars it added too;
# at 640 x 420 beside the Slides column the bar counter is drawn whole, short of the box's edge.
# QV_KEEP_SHOT names files to keep the two keyboard screenshots beside.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
check="$(dirname "$0")/imported_score_check.py"

mkdir -p "$work/media"
score="$work/media/Liebe.xml"
title='"Liebe! Liebe!" Was ist schöner als die Liebe?'
cat > "$score" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.0">
  <work><work-title>&quot;Liebe! Liebe!&quot; Was ist schöner als die Liebe?</work-title></work>
  <part-list><score-part id="P1"><part-name>Melody</part-name></score-part></part-list>
  <part id="P1">
    <measure number="1">
      <attributes><divisions>1</divisions><key><fifths>2</fifths></key>
        <time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>
      <note><pitch><step>D</step><octave>5</octave></pitch><duration>4</duration><type>whole</type></note>
    </measure>
    <measure number="2">
      <note><pitch><step>A</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note>
    </measure>
  </part>
</score-partwise>
XML
[ "$(xmllint --xpath 'string(//work-title)' "$score")" = "$title" ] || fail "the fixture's title does not read as intended"
# score NAME BARS BEATS BEAT-TYPE SIGN LINE: a score in D major of one note a bar, no chord symbol.
score() {
  /usr/bin/python3 - "$work/media/$1" "$2" "$3" "$4" "$5" "$6" <<'PY'
import sys
path, bars, beats, kind, sign, line = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), *sys.argv[5:]
length = beats * 8 // kind  # in eighths, the divisions
name = {2: ("quarter", ""), 3: ("quarter", "<dot/>"), 4: ("half", ""), 6: ("half", "<dot/>"), 8: ("whole", "")}[length]
out = ['<?xml version="1.0" encoding="UTF-8"?>', '<score-partwise version="3.1">',
       '<part-list><score-part id="P1"><part-name>Study</part-name></score-part></part-list>', '<part id="P1">']
for m in range(bars):
    out.append('<measure number="%d">' % (m + 1))
    if m == 0:
        out.append('<attributes><divisions>2</divisions><key><fifths>2</fifths><mode>major</mode></key>'
                   '<time><beats>%d</beats><beat-type>%d</beat-type></time><clef><sign>%s</sign><line>%s</line></clef>'
                   '</attributes>' % (beats, kind, sign, line))
    step = "DEFGABC"[m % 7]
    alter = "<alter>1</alter>" if step in "FC" else ""
    out.append('<note><pitch><step>%s</step>%s<octave>4</octave></pitch><duration>%d</duration><type>%s</type>%s</note>'
               % (step, alter, length, name[0], name[1]))
    out.append('</measure>')
open(path, "w").write("\n".join(out + ['</part>', '</score-partwise>']) + "\n")
PY
}
score Eighths.xml 6 3 8 G 2
score Alto.xml 22 4 4 C 3
[ "$(xq "$work/media/Alto.xml" 'count(//measure)')" = 22 ] && [ "$(xq "$work/media/Alto.xml" 'count(//harmony)')" = 0 ] ||
  fail "the dropped score's fixture is not 22 bars without chord symbols"

# The slide set up first: a score added to a slide not set up would wait in the set-up panel.
start_set_up_lesson "$score" "$work/media/Eighths.xml"
show_3d_frame
shot before
menu Down Down Down Down Down Down Return   # File > Add File...
await "file(add,file) ...OK"
settle
shot added
read -r fx fy fw fh <<<"$(box_place 3)"
save_by_menu
slide=$(slide_file "$song" 1)
xmllint --noout "$slide" 2>"$work/lint" || fail "the saved slide file is no well-formed XML: $(head -c 300 "$work/lint")"
saved=$(xq "$slide" 'string(/slide/moviecanvas/moviecell[1]/@text)')
[ "$saved" = "$title" ] || fail "the title cell was saved as \"$saved\", not the score's \"$title\""
python3 "$check" title "$work/before.ppm" "$work/added.ppm" "$fx" "$fy" "$fw" "$fh" >"$work/title" || fail "$(cat "$work/title")"

view_entry 13                               # View > Switch Work View: the Timeline
wait_until "the Timeline to show" box_shown 2
shot timeline
read -r tx ty tw th <<<"$(box_place 2)"
python3 "$check" chord "$work/timeline.ppm" "$tx" "$ty" "$tw" "$th" >"$work/chord" || fail "$(cat "$work/chord")"

# unlit_keyboard SHOT WHEN: the 2D keyboard cell, where the Slide Cells report places it on the
# page (fractions from its bottom left) and the page where the shot shows its frame, lights no key.
cells_reports() { [ "$(grep -cF -- 'question "Slide Cells" "' "$log" || true)" -gt "$1" ]; }
unlit_keyboard() {
  local before gx gy gw gh box
  before=$(grep -cF -- 'question "Slide Cells" "' "$log" || true)
  menu Left Up Right Down Down Down Down Return   # Help > Interface State > Slide Cells
  wait_until "Help > Interface State > Slide Cells to show its report" cells_reports "$before"
  # The frame's rim gives its left, top and width; its height is the 16:9 page's (the rim's
  # column through the centre can stop at the title's dark outline).
  read -r gx gy gw _ <<<"$(python3 "$(dirname "$0")/slide_picture_check.py" frame "$work/$1.ppm")" ||
    fail "no slide frame in the window $2"
  gh=$((gw * 9 / 16))
  box=$(awk 'index($0, "question \"Slide Cells\" \"") == 1 { on = 1; found = "" } on && /= 2D Keyboard,/ { found = $0 }
             on && / -> [A-Za-z]*$/ { on = 0; last = found } END { print last }' "$log" |
        sed -n 's/.*tx0=\([0-9.]*\), ty0=\([0-9.]*\), tx1=\([0-9.]*\), ty1=\([0-9.]*\).*/\1 \2 \3 \4/p')
  [ -n "$box" ] || fail "Slide Cells names no 2D Keyboard cell $2"
  read -r kx0 ky0 kx1 ky1 <<<"$(python3 -c 'import sys; x0, y0, x1, y1 = map(float, sys.argv[5:]); gx, gy, gw, gh = map(int, sys.argv[1:5])
print(gx + int(x0 * gw) - 4, gy + int((1 - y1) * gh) - 4, gx + int(x1 * gw) + 4, gy + int((1 - y0) * gh) + 4)' "$gx" "$gy" "$gw" "$gh" $box)"
  /usr/bin/python3 "$(dirname "$0")/keyboard_check.py" "$kx0" "$ky0" "$kx1" "$ky1" "$work/$1.ppm=" >"$work/keys" ||
    fail "the 2D keyboard lights keys of no chord the lesson holds $2: $(cat "$work/keys")"
}

show_3d_frame
xdotool key --window "$win" ctrl+period      # the set-up panel
wait_until "the set-up panel to show" box_shown 9
read -r px py pw ph <<<"$(box_place 9)"
xdotool mousemove $((px + pw / 2)) $((py + ph * 330 / 580))
xdotool key Right                            # the gallery's Title + Keyboard
settle
press_setup_panel 590 100                    # the notation row's browse button: Eighths.xml
await_start 'panel open "Select Notation Score'
settle
choose_in_setup_panel
wait_until "the set-up panel to close after its Choose" box_hidden 9
menu Right Right Down Down Down Down Down Down Down Down Right Down Down Down Down Down Down Down Down Down Down Down Down Return
await "create(moviecell,2d_kb) ...OK"        # Create > Cell > 2D Keyboard
xdotool key --window "$win" Escape          # the new cell let go: its handles would cover its keys
settle
shot panel
unlit_keyboard panel "after the set-up panel's score"
eval "$(xdotool getwindowgeometry --shell "$win")"
"$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$work/media/Alto.xml" || fail "the window did not take the drop"
await "file(dragdrop,$work/media/Alto.xml) ...OK"
settle
shot dropped
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/panel.ppm" "$QV_KEEP_SHOT-panel.png" && convert "$work/dropped.ppm" "$QV_KEEP_SHOT-dropped.png"
unlit_keyboard dropped "after the dropped score"
save_by_menu
slide=$(slide_file "$song" 1)
bars=$(xq "$slide" 'count(//roman)')
named=$(xq "$slide" "count(//roman[@roman!='Unassigned' or @changehandling!='1'])")
[ "$bars" -ge 22 ] || fail "the saved slide holds $bars bars, not the dropped score's 22"
[ "$named" = 0 ] || fail "$named of the saved slide's $bars bars name a chord no score or teacher gave"
# At 640 x 420 beside the Slides column the frame leaves the bar counter no room for its whole
# label: it was cut at the box's edge ("Bar: 1 / 2" of 22 bars), where no number may be cut.
view_entry 16                               # View > Show Slides/Inspector View
wait_until "the Slides column to show" box_shown 4
xdotool windowsize --sync "$win" 640 420
box_small() { settle; read -r _ _ w _ <<<"$(box_place 3)"; [ -n "$w" ] && [ "$w" -lt 400 ]; }
wait_until "the 3D Frame box to follow the window to 640 x 420" box_small
steady small
page=$(python3 "$(dirname "$0")/slide_picture_check.py" frame "$work/small.ppm") || fail "at 640 x 420: $page"
# shellcheck disable=SC2046,SC2086
python3 "$check" counter "$work/small.ppm" $(box_place 3) $page >"$work/counter" 2>&1 || fail "$(cat "$work/counter")"
quit_by_close_box
echo "the score's title saved whole and $(cat "$work/title"); $(cat "$work/chord"); after the set-up panel's and a dropped score the 2D keyboard lit no key and all $bars bars wait for their chords; at 640 x 420 $(cat "$work/counter")"

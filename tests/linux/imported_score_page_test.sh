#!/usr/bin/env bash
# A MusicXML score added by File > Add File... to a set-up Title + Guitar slide, in the running
# program under Xvfb: its long work title, quotes and all ('"Liebe! Liebe!" Was ist schöner als die
# Liebe?'), becomes the title cell's text whole in the saved slide file (read by xmllint) and is
# drawn inside the page, clear of both its edges (wrapped or made smaller, never cut off there);
# and since the score has no chord symbols, the Timeline's first bar names no chord (the song's
# default "C" is not made up over a score in D).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
check="$(dirname "$0")/imported_score_check.py"

own_home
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

# The slide set up first: a score added to a slide not set up would wait in the set-up panel.
start_set_up_lesson "$score"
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
quit_by_close_box
echo "the score's title saved whole and $(cat "$work/title"); $(cat "$work/chord")"

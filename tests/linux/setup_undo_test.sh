#!/usr/bin/env bash
# Undo and Redo of the set-up panel's Choose, in the running program under Xvfb: a lesson set up
# (its reference sound, Choose saving it), then Create > Slide; a MusicXML score (checked by
# MuseScore first) is dropped on the window (qv_xdnd_drop), and the set-up panel it opens takes
# it, and a movie of ffmpeg's as the reference through its browse button: Choose gives the new
# slide its score and its reference movie, and File > Save writes the lesson. Edit > Undo twice
# (the set-up, then the new slide) and Edit > Redo twice bring the slide back; File > Save then
# writes the lesson's index, the slide, its score and its movie byte for byte as they were saved
# before the undo (cmp), where the redo once brought the slide back with its template's blank
# staff and none of the chosen files.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

own_home
mkdir -p "$work/drag"
score="$work/drag/Tune.musicxml"
cat > "$score" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.0">
  <part-list><score-part id="P1"><part-name>Tune</part-name><score-instrument id="P1-I1"><instrument-name>Guitar</instrument-name></score-instrument></score-part></part-list>
  <part id="P1">
    <measure number="1">
      <attributes><divisions>1</divisions><key><fifths>1</fifths></key>
        <time><beats>3</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>
      <note><pitch><step>G</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>
      <note><pitch><step>B</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>
      <note><pitch><step>D</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>
    </measure>
    <measure number="2">
      <note><pitch><step>F</step><alter>1</alter><octave>5</octave></pitch><duration>2</duration><type>half</type></note>
      <note><pitch><step>E</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>
    </measure>
  </part>
</score-partwise>
XML
QT_QPA_PLATFORM=offscreen mscore3 -o "$work/Tune.pdf" "$score" >/dev/null 2>&1 && [ -s "$work/Tune.pdf" ] ||
  fail "MuseScore does not read the score fixture"
movie="$work/drag/Clip.mov"
ffmpeg -v error -y -f lavfi -i testsrc=s=160x120:r=10:d=4 -f lavfi -i "sine=f=440:d=4" -c:v libx264 -pix_fmt yuv420p \
  -c:a aac -shortest "$movie" || fail "ffmpeg made no movie"

start_set_up_lesson "$movie"
menu Right Right Return                     # Create > Slide
await "create(slide,0) ...OK"
settle
eval "$(xdotool getwindowgeometry --shell "$win")"
"$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$score" || fail "the window did not take the drop"
wait_until "the set-up panel to show with the dropped score" box_shown 9
press_setup_panel 287 100                   # the reference media's browse button: the movie
reference_panels() { [ "$(grep -c '^panel open "Select Reference Movie or Audio" ' "$log" || true)" -ge 2 ]; }
wait_until "the reference media's file panel to take the movie" reference_panels
choose_in_setup_panel
wait_until "Choose to save the lesson" log_has_times "file(save,0) ...OK" 2
wait_until "the set-up panel to close after its Choose" box_hidden 9
save_by_menu
slide=$(slide_file "$song" 2)
score_uuid=$(xq "$song/index.xml" "string(//mediaentry[@path='Notation/Tune.xno']/@uuid)")
movie_uuid=$(xq "$song/index.xml" "string(//mediaentry[@path='Movie/Clip.mov']/@uuid)")
[ -n "$score_uuid" ] && [ "$(xq "$slide" 'string(/slide/@refnotation)')" = "$score_uuid" ] &&
  [ -n "$movie_uuid" ] && [ "$(xq "$slide" 'string(/slide/@refrefmedia)')" = "$movie_uuid" ] ||
  fail "Choose did not give the new slide its score and movie: $(head -c 400 "$slide")"
cp -r "$song" "$work/saved"

# edit_step KEYS...: Edit, then the keys; the program logs the menu as it opens, its Undo and Redo
# items naming the commands they step (the set-up, then the new slide), and the log is printed.
edit_step() {
  menu Right "$@"
  settle
}
edit_step Return                            # Edit > Undo
edit_step Return                            # Edit > Undo
edit_step Down Return                       # Edit > Redo
edit_step Down Return                       # Edit > Redo
shot redone
save_by_menu
for file in index.xml "${slide#"$song"/}" Notation/Tune.xno Movie/Clip.mov; do
  [ -f "$song/$file" ] || fail "after the undo and the redo the lesson holds no $file"
  cmp -s "$work/saved/$file" "$song/$file" ||
    fail "after the undo and the redo $file differs from its save before: $(diff "$work/saved/$file" "$song/$file" | head -4 | cut -c1-300)"
done
quit_by_close_box
grep '^menubar "Edit"' "$log" | tail -n 5 | cut -c1-60
echo "the set-up's score and movie came back with the slide: index, slide, score and media saved byte for byte as before the undo"

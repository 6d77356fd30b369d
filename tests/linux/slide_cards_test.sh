#!/usr/bin/env bash
# Each card of the Slides column pictures its own slide, in the running program under Xvfb at
# 1280 x 800: the card, cut out of a screenshot, against every slide's own File > Export > Image
# scaled to the card (slide_cards_check.py, PIL) is nearest to its slide's picture and within a
# mean absolute error of 0.11 of it (wrong cards were 0.03 from another slide's picture and 0.1
# from their own).
#
# The lesson is made with the Slides column hidden, as a session starts: a Title + Guitar lesson
# made by the set-up panel's Choose; Create > Slide with a reference movie (ffmpeg's) dropped on the
# window and set up in the panel as Movie + Guitar; Create > Slide shown as a bass (View >
# Instrument > Bass); File > Save. Shown then, every card was drawn from the slide shown (a movie
# slide's picture on the others when the movie slide was shown), and the saves and the reopening
# kept them so. Then, the column hidden again, a slide made after the second (before the last) and
# set up with a dropped MusicXML score (MuseScore reads it), Edit > Undo twice (the set-up, the new
# slide) and Edit > Redo twice: the new slide's card showed the last slide's bass. The cards are
# checked as the column shows again, after each slide was shown, after File > Save and in the
# lesson opened again.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
dropper=$(readlink -f "$3")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/slides_lib.sh"
check="$(cd "$(dirname "$0")" && pwd)/slide_cards_check.py"
own_home

mkdir -p "$work/drag"
movie="$work/drag/Clip.mov"
ffmpeg -v error -y -f lavfi -i testsrc=s=320x240:r=10:d=3 -c:v libx264 -pix_fmt yuv420p "$movie" ||
  fail "ffmpeg made no movie"
score="$work/drag/Tune.musicxml"
cat > "$score" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.0">
  <part-list><score-part id="P1"><part-name>Tune</part-name></score-part></part-list>
  <part id="P1">
    <measure number="1">
      <attributes><divisions>1</divisions><key><fifths>0</fifths></key>
        <time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>
      <note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>
      <note><pitch><step>E</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>
      <note><pitch><step>G</step><octave>5</octave></pitch><duration>2</duration><type>half</type></note>
    </measure>
  </part>
</score-partwise>
XML
QT_QPA_PLATFORM=offscreen mscore3 -o "$work/Tune.pdf" "$score" >/dev/null 2>&1 && [ -s "$work/Tune.pdf" ] ||
  fail "MuseScore does not read the score fixture"

song="$work/Cards.lesson"
exports=0

# drop FILE: FILE dropped on the window's middle, awaiting the drop's command line.
drop() {
  local drops
  drops=$(grep -cF -- "file(dragdrop,$1) ..." "$log" || true)
  eval "$(xdotool getwindowgeometry --shell "$win")"
  "$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$1" || fail "the window did not take the drop of $1"
  wait_until "the drop of $1 to be done" log_has_times_start "file(dragdrop,$1) ..." $((drops + 1))
}
log_has_times_start() { [ "$(grep -cF -- "$1" "$log" || true)" -ge "$2" ]; }
slides=0
# new_slide_set_up FILE [KEY...]: Create > Slide, FILE dropped on it (the set-up panel opens
# holding it), the keys given to the panel's gallery of templates under the pointer, and Choose,
# which saves the lesson.
new_slide_set_up() {
  local saves px py pw ph key
  menu Right Right Return   # Create > Slide
  slides=$((slides + 1))
  await_times "create(slide,0) ...OK" "$slides"
  settle
  drop "$1"
  wait_until "the set-up panel to show with the dropped $1" box_shown 9
  shift
  read -r px py pw ph <<<"$(box_place 9)"
  xdotool mousemove $((px + pw / 2)) $((py + ph * 330 / 580))
  for key in "$@"; do
    xdotool key "$key"
    settle
  done
  saves=$(grep -cxF "file(save,0) ...OK" "$log" || true)
  choose_in_setup_panel
  wait_until "Choose to save the lesson" log_has_times "file(save,0) ...OK" $((saves + 1))
  wait_until "the set-up panel to close after its Choose" box_hidden 9
}
# export_slides N STEM: each of the N slides shown from the Slides column and exported by File >
# Export > Image as $work/STEM-K.png.
export_slides() {
  local slide
  for slide in $(seq 1 "$1"); do
    to_slide "$slide"
    exports=$((exports + 1))
    menu Down Down Down Down Down Down Down Down Right Down Down Down Return   # File > Export > Image
    await_times "file(export,image) ...OK" "$exports"
    [ -s "$work/$2-$slide.png" ] || fail "File > Export > Image of slide $slide wrote no picture"
  done
}
# cards N SHOT STEM WHAT: in the steady shot SHOT (taken now unless it was), each of the N cards
# is nearest to its own slide's picture $work/STEM-K.png.
cards() {
  local sx sw verdict rows=() slide
  [ -f "$work/$2.ppm" ] || steady "$2"
  read -r sx _ sw _ <<<"$(box_place 4)"
  [ -n "$sx" ] || fail "$4: the Slides column is not shown"
  for slide in $(seq 1 "$1"); do rows+=("$(slide_row_y "$slide")"); done
  verdict=$(/usr/bin/python3 "$check" "$work/$2.ppm" "$((sx + sw / 2))" "$work/$3-" "${rows[@]}") ||
    fail "$4: ${verdict#Failure: }"
  echo "$4: $verdict"
}
# hide_slides_column: View > Hide Slides/Inspector View, the column's cards drawn no more.
hide_slides_column() {
  settle
  view_entry 16
  wait_until "the Slides column to hide" box_hidden 4
}

# ---- The lesson made: guitar, movie and bass slides ----
# The script of answers: the lesson's name for Choose, then every export's picture.
answers=("$song")
for k in 1 2 3; do answers+=("$work/made-$k.png"); done
for k in 1 2 3 4; do answers+=("$work/redone-$k.png"); done
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
# The lesson is made with the Slides column hidden, as the session starts: the cards are drawn
# when the column shows them.
choose_in_setup_panel
await "file(save,0) ...OK"
wait_until "the set-up panel to close after its Choose" box_hidden 9
new_slide_set_up "$movie" Up Up Right   # the templates two a row, the panel on Audio + Guitar: Movie + Guitar
menu Right Right Return   # Create > Slide
slides=$((slides + 1))
await_times "create(slide,0) ...OK" "$slides"
menu Left Left Left Left Down Down Down Down Right Down Down Return   # View > Instrument > Bass
await "drawmode(instrument,bass) ...OK"
save_by_menu
show_slides_column
steady made
export_slides 3 made
cards 3 made made "the guitar, movie and bass slides"
cards 3 made-visited made "the guitar, movie and bass slides, each shown"

# ---- A slide made before the last, set up with a score, undone and redone ----
to_slide 2
hide_slides_column
new_slide_set_up "$score"
menu Right Return        # Edit > Undo: the set-up
settle
menu Right Return        # Edit > Undo: the new slide
settle
menu Right Down Return   # Edit > Redo: the new slide
settle
menu Right Down Return   # Edit > Redo: the set-up
settle
show_slides_column
steady redone
export_slides 4 redone
cards 4 redone redone "the four slides after the undos and the redos"
cards 4 redone-visited redone "the four slides after the undos and the redos, each shown"
save_by_menu
cards 4 saved redone "the four slides after File > Save"
quit_by_close_box

# ---- The lesson opened again ----
answers=()
start "$song"
await "file(open,$song) ...OK"
xdotool windowsize --sync "$win" 1280 800
show_slides_column
cards 4 reopened redone "the lesson opened again"
quit_by_close_box
echo "every card of the Slides column pictured its own slide through the set-ups, the undos and redos, a save and a reopening"

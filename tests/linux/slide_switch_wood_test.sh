#!/usr/bin/env bash
# The 3D instrument keeps its wood through slide switches, in the running program under Xvfb at
# 1280 x 800, each screenshot read by wood_check.py (python3 PIL): the guitar's neck and headstock
# and its body are brown wood, and once a slide has been drawn its instrument keeps the colours of
# its first drawing. The Slides column's cards picture their slides: a guitar in its wood on each,
# two slides' cards unlike, after switches, a save and a reopening.
#
# A lesson not yet saved: View > Instrument > Guitar draws the guitar in its wood at once, and
# the lesson's first save takes the wood pictures in as image entries of its own folder. A
# Title + Guitar lesson made by the set-up panel's Choose: its slide, a slide made by Create >
# Slide, the first slide again from the Slides column, the second, the first once more (its look
# had been its template's empty instrument node's: a white body, a neck in the body's wood), after
# File > Save, in the movie File > Export > Movie writes of it (ffmpeg's frame at 0.5 s) and while
# Play > Play or Pause plays it. The lesson opened again, both slides from the Slides column. A
# Title + Bass lesson: its slide (a painted body, a wooden neck), a new slide, the first again.
# A lesson of two guitar slides written by the program's own writer outside the window
# (qv_instrument_cells_lesson), which never generated the guitar: Play > First Slide, then Play >
# Next Slide onto the second (whose scene's empty instrument node had given the slide a white
# body to put back on the guitar), then the first again.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
lessonmaker=$(readlink -f "$3")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/slides_lib.sh"
check="$(cd "$(dirname "$0")" && pwd)/wood_check.py"

song="$work/Lesson.lesson"
bass="$work/Bass.lesson"
movie="$work/Slide.mov"

# steady NAME: waits until a shot ($work/NAME.ppm) is alike to the one a frame before (textures
# load and the camera settles over a few frames). QV_KEEP_SHOT=<prefix> keeps each as
# <prefix>-NAME.png.
steady_shot() {
  settle
  [ -f "$work/$1.ppm" ] && cp "$work/$1.ppm" "$work/previous.ppm"
  shot "$1"
  cmp -s "$work/$1.ppm" "$work/previous.ppm"
}
steady() {
  rm -f "$work/$1.ppm" "$work/previous.ppm"
  wait_until "the view to stop changing ($1)" steady_shot "$1"
  [ -z "${QV_KEEP_SHOT:-}" ] || convert "$work/$1.ppm" "$QV_KEEP_SHOT-$1.png"
}
# wood NAME WHAT [neck]: a steady shot of the 3D frame (its place as the program reports it) shows
# the instrument in wood; kept NAME FIRST WHAT: and in the look of the shot FIRST.
wood() {
  steady "$1"
  read -r fx fy fw fh <<<"$(box_place 3)"
  [ -n "$fx" ] || fail "$2: the 3D frame is not shown ($boxes)"
  local verdict
  verdict=$(/usr/bin/python3 "$check" wood "$work/$1.ppm" "$fx" "$fy" "$fw" "$fh" ${3:-}) || fail "$2: ${verdict#Failure: }"
  echo "$2: $verdict"
}
kept() {
  local verdict
  verdict=$(/usr/bin/python3 "$check" kept "$work/$2.ppm" "$work/$1.ppm" "$fx" "$fy" "$fw" "$fh") || fail "$3: ${verdict#Failure: }"
  echo "$3: $verdict"
}

# card_box N: the middle of the Slides column's card of row N, 60 x 40, as "X Y W H".
card_box() {
  local sx sw
  read -r sx _ sw _ <<<"$(box_place 4)"
  echo "$((sx + sw / 2 - 30)) $(($(slide_row_y "$1") - 20)) 60 40"
}
# cards NAME WHAT: in the shot NAME, the cards of rows 1 and 2 each picture a guitar slide in its
# wood.
cards() {
  local n verdict
  for n in 1 2; do
    verdict=$(/usr/bin/python3 "$check" card "$work/$1.ppm" $(card_box "$n")) ||
      fail "$2, the Slides column's row $n: ${verdict#Failure: }"
    echo "$2, the Slides column's row $n: $verdict"
  done
}
# distinct SHOT_A ROW_A SHOT_B ROW_B WHAT: the card of row A (not selected in SHOT_A) and that of row
# B (not selected in SHOT_B) differ: each pictures its own slide, not the column's plain card.
distinct() {
  local ax ay bx by w h verdict
  read -r ax ay w h <<<"$(card_box "$2")"
  read -r bx by _ _ <<<"$(card_box "$4")"
  verdict=$(/usr/bin/python3 "$check" cards "$work/$1.ppm" "$ax" "$ay" "$work/$3.ppm" "$by" "$w" "$h") ||
    fail "$5: ${verdict#Failure: }"
  echo "$5: $verdict"
}

# ---- A lesson not yet saved ----
unsaved="$work/Unsaved.lesson"
answers=("$unsaved")
start
xdotool windowsize --sync "$win" 1280 800
await_frame "$win" >/dev/null || fail "the new lesson shows no 3D frame"
menu Left Left Left Left Down Down Down Down Right Down Return   # View > Instrument > Guitar
await "drawmode(instrument,guitar) ...OK"
wood unsaved "the guitar of the lesson not yet saved"
# Its first save takes the wood pictures into the lesson: image entries (read by xmllint) whose
# files lie in its folder.
save_by_menu
images=$(xq "$unsaved/index.xml" "count(/project/mediaentry[@media='image'])")
[ "${images:-0}" -ge 2 ] || fail "the first save of the lesson took in ${images:-0} texture pictures, not its wood"
for n in $(seq 1 "$images"); do
  path=$(xq "$unsaved/index.xml" "string((/project/mediaentry[@media='image'])[$n]/@path)")
  case "$path" in /*|"") fail "the texture entry $n names \"$path\", not a file of the lesson" ;; esac
  [ -s "$unsaved/$path" ] || fail "the texture entry $n names $path, which the lesson does not hold"
done
echo "the first save took in $images texture pictures"
wood unsaved-saved "the guitar after the lesson's first save"
quit_by_close_box

# ---- Title + Guitar ----
answers=("$song" "$movie")
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
choose_in_setup_panel
await "file(save,0) ...OK"
await_saves_written
await_frame "$win" >/dev/null || fail "the lesson made by Choose shows no 3D frame"
wood chosen "the lesson made by Choose"
show_slides_column
wood first "the first slide beside the Slides column"
new_slide
wood second "the slide made by Create > Slide"
to_slide 1
wood first-again "the first slide shown again"
kept first-again first "the first slide shown again"
cards first-again "the first slide shown again"
to_slide 2
wood second-again "the second slide shown again"
kept second-again second "the second slide shown again"
cards second-again "the second slide shown again"
distinct second-again 1 first-again 2 "the two slides' cards"
to_slide 1
wood first-third "the first slide shown a third time"
kept first-third first "the first slide shown a third time"
save_by_menu
wood saved "the first slide after File > Save"
kept saved first "the first slide after File > Save"
cards saved "the lesson after File > Save"
menu Down Down Down Down Down Down Down Down Right Down Down Down Down Down Return   # File > Export > Movie
await "exportmovie(movie) ...OK"
wait_until "the movie to be written" test -s "$movie"
await "beep"
ffmpeg -loglevel error -y -ss 0.5 -i "$movie" -frames:v 1 "$work/movie.png"
[ -s "$work/movie.png" ] || fail "ffmpeg read no frame of the exported movie at 0.5 s"
read -r mw mh < <(identify -format '%w %h\n' "$work/movie.png")
verdict=$(/usr/bin/python3 "$check" wood "$work/movie.png" 0 0 "$mw" "$mh") || fail "the exported movie: ${verdict#Failure: }"
echo "the exported movie's frame at 0.5 s: $verdict"
wood after-export "the first slide after the export"
menu Right Right Right Right Right Home Down Down Return   # Play > Play or Pause
await "playback(play,0.0) ...OK"
settle
shot playing
read -r fx fy fw fh <<<"$(box_place 3)"
verdict=$(/usr/bin/python3 "$check" wood "$work/playing.ppm" "$fx" "$fy" "$fw" "$fh") || fail "the first slide playing: ${verdict#Failure: }"
echo "the first slide playing: $verdict"
quit_by_close_box

# ---- The lesson opened again ----
answers=()
start "$song"
await "file(open,$song) ...OK"
xdotool windowsize --sync "$win" 1280 800
await_frame "$win" >/dev/null || fail "the lesson opened again shows no 3D frame"
show_slides_column
to_slide 2
wood reopened-second "the second slide of the lesson opened again"
to_slide 1
wood reopened-first "the first slide of the lesson opened again"
kept reopened-first first "the first slide of the lesson opened again"
cards reopened-first "the lesson opened again"
distinct reopened-second 1 reopened-first 2 "the two slides' cards of the lesson opened again"
quit_by_close_box

# ---- Title + Bass ----
answers=("$bass")
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
wait_until "the set-up panel to show" box_shown 9
xdotool key Down   # the templates, two a row: Title + Bass under Title + Guitar
settle
choose_in_setup_panel
await "file(save,0) ...OK"
await_saves_written
await_frame "$win" >/dev/null || fail "the bass lesson made by Choose shows no 3D frame"
show_slides_column
wood bass-first "the bass lesson's first slide" neck
new_slide
wood bass-second "the bass lesson's new slide" neck
kept bass-second bass-first "the bass lesson's new slide"
to_slide 1
wood bass-first-again "the bass lesson's first slide shown again" neck
kept bass-first-again bass-first "the bass lesson's first slide shown again"
quit_by_close_box

# ---- A lesson written by the program's writer ----
mkdir -p "$work/written"
written=$("$lessonmaker" "$work/written" guitar) || fail "the written lesson could not be made"
answers=()
start "$written"
await "file(open,$written) ...OK"
xdotool windowsize --sync "$win" 1280 800
menu Right Right Right Right Right Home Down Down Down Down Down Down Down Down Return   # Play > First Slide
await "playback(goto_slide_first,0.0) ...OK"
show_3d_frame
wood written-first "the first slide of the written lesson"
menu Right Right Right Right Right Home Down Down Down Down Down Down Return   # Play > Next Slide
await "playback(goto_slide_next,0.0) ...OK"
show_3d_frame
wood written-second "the second slide of the written lesson, after Play > Next Slide"
menu Right Right Right Right Right Home Down Down Down Down Down Down Down Down Return   # Play > First Slide
await_times "playback(goto_slide_first,0.0) ...OK" 2
wood written-first-again "the first slide of the written lesson shown again"
quit_by_close_box
echo "the guitar and the bass kept their wood through new slides, switches, a save, an export, playback, a reopening and a written lesson's slides"

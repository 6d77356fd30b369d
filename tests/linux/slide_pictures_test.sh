#!/usr/bin/env bash
# Every picture of a slide is that slide as it is, and its bar counter one total, in the running
# program under Xvfb at 1280 x 800. A slide is set up from a 3/8 MusicXML score of 6 measures (as
# MuseScore 3 counts them) on Title + Keyboard by the set-up panel's Choose; then Create > Bar and its
# undo, the Inspector's Bpm 120 -> 100 under Inspect > Slide with the Timeline shown, its undo, and
# again with its undo and redo at once, the notation cell's meter 3/8 -> 3/4 and its undo, an
# 8-second movie dropped on the slide (longer than the song) and its undo, and the lesson closed and
# opened again. After each step,
# File > Save and File > Export > Image: every card the save left (Slide/*.xim) and the Timeline's
# page preview are read back and fail when one flat grey, when they hold the menu bar's ink or when
# they differ from the slide's own export (slide_pictures_check.py, PIL); and the counter the 3D
# frame and the Timeline last drew (the window's "_QV_SYNC" answer) both read the song's bars, the
# score's 6 (7 after Create > Bar), and after the movie's drop as many as hold the movie. The popup
# menus (Bpm, meter) and the progress sheet (each save's "Saving project...", the open's "Generating
# ...") are the real ones, each running its own event loop inside its command while the window
# paints: a menu takes its scripted answer from within its loop (QUIRABELLE_REAL_LOOPS).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
dropper=$(readlink -f "$3")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/slides_lib.sh"
here="$(cd "$(dirname "$0")" && pwd)"
export QUIRABELLE_REAL_LOOPS=1
check="$here/slide_pictures_check.py"

mkdir -p "$work/media"
score="$work/media/Waltz.musicxml"
measures=6
{
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<score-partwise version="3.1"><work><work-title>Little Waltz</work-title></work>'
  printf '<part-list><score-part id="P1"><part-name>Piano</part-name></score-part></part-list><part id="P1">\n'
  for ((i = 1; i <= measures; i++)); do
    printf '<measure number="%d">' "$i"
    [ "$i" = 1 ] && printf '<attributes><divisions>2</divisions><key><fifths>0</fifths></key><time><beats>3</beats><beat-type>8</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>'
    printf '<note><pitch><step>E</step><octave>5</octave></pitch><duration>2</duration><type>quarter</type></note>'
    printf '<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><type>eighth</type></note></measure>\n'
  done
  printf '</part></score-partwise>\n'
} >"$score"
QT_QPA_PLATFORM=offscreen mscore3 -o "$work/Waltz.mscx" "$score" >/dev/null 2>&1 || fail "MuseScore could not read the score fixture"
truth=$(xq "$work/Waltz.mscx" 'count(/museScore/Score/Staff[1]/Measure)')
[ "$truth" = "$measures" ] || fail "MuseScore reads $truth measures in the fixture, not $measures"
movie="$work/media/Clip.mov"
ffmpeg -v error -y -f lavfi -i testsrc=s=320x240:r=10:d=8 -c:v libx264 -pix_fmt yuv420p "$movie" || fail "ffmpeg made no movie"

song="$work/Pictures.lesson"
exports=0
# The script of answers, in the order the panels ask: the notation's browse, Choose's save, the
# exports, the Bpm's popup and the meter's between them.
answers=("$score" "$song")
for k in 1 2 3; do answers+=("$work/export-$k.png"); done
answers+=(100)
for k in 4 5; do answers+=("$work/export-$k.png"); done
answers+=(100 "$work/export-6.png")
answers+=("3 / 4")
for k in 7 8 9; do answers+=("$work/export-$k.png"); done

show_timeline() {
  box_shown 2 && return 0
  view_entry 13
  wait_until "the Timeline to show" box_shown 2
}
# File > Export > Image as the next $work/export-K.png, awaited by its file: Edit > Undo and Redo
# repeat the last feedback line, an export's among them.
export_image() {
  exports=$((exports + 1))
  menu Down Down Down Down Down Down Down Down Right Down Down Down Return
  wait_until "File > Export > Image to write export-$exports.png" test -s "$work/export-$exports.png"
  settle
}
# counter_total BOX: the total of the bar counter the box (3 the 3D frame, 2 the Timeline) drew in
# the frame of the last settle: each read follows a settle that came after the last event sent, and
# a frame more would draw the same.
counter_total() {
  tr ' ' '\n' <<<"$boxes" | sed -n "s#^$1:Bar:_[0-9]*_/_\([0-9]*\)\$#\1#p"
}
said=()
# pictures WHAT BARS: the step's checks, the view it was made in shown again after them.
pictures() {
  local what=$1 bars=$2 f verdict tx ty tw pw frame timeline shown=3 said_cards=""
  # The view the step was made in, as the settle before File > Save opened (its last) found it.
  save_by_menu
  [ -n "$(box_place 2)" ] && shown=2
  export_image
  for f in "$song"/Slide/*.xim; do
    verdict=$(/usr/bin/python3 "$check" xim "$f" "$work/export-$exports.png" "$menubar") || fail "$what: ${verdict#Failure: }"
    said_cards+="$verdict; "
  done
  [ -n "$said_cards" ] || fail "$what: the save left no card in Slide/"
  show_3d_frame
  frame=$(counter_total 3)
  show_timeline
  steady "preview-$exports"
  read -r tx ty tw _ <<<"$(box_place 2)"
  pw=$((150 * 16 / 9))
  verdict=$(/usr/bin/python3 "$check" box "$work/preview-$exports.ppm" $((tx + tw / 2 - pw / 2)) $((ty + 32)) "$pw" 150 \
    "$work/export-$exports.png" "$menubar") || fail "$what: ${verdict#Failure: }"
  timeline=$(counter_total 2)
  [ "$frame" = "$bars" ] && [ "$timeline" = "$bars" ] ||
    fail "$what: the bar counter reads a total of ${frame:-nothing} in the 3D frame and ${timeline:-nothing} in the Timeline, not the song's $bars"
  [ "$shown" = 3 ] && show_3d_frame
  said+=("$what: $said_cards$verdict; both counters / $bars")
}
inspector_choice() {   # ROW [X]: the popup field of the Inspector's row ROW (as undo_then_save_test.sh)
  local strip bottom x5
  settle
  eval "$(xdotool getwindowgeometry --shell "$win")"
  read -r x5 _ <<<"$(box_place 6)"
  [ -n "$x5" ] || fail "the Inspector is not shown"
  strip=$(. "$here/inspector_lib.sh" && caption) || fail "the Inspector's caption strip never showed: $strip"
  read -r _ bottom _ <<<"$strip"
  xdotool mousemove --window "$win" $((x5 + 82 + ${2:-132})) $((bottom + 1 + 2015 * $1 / 100 + 12)) click 1
}
edit_undo() { menu Right Return; }
edit_redo() { menu Right Down Return; }

# ---- The slide set up from the score ----
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
press_setup_panel 190 240   # the templates' first tile, Title + Guitar; Right then picks Title + Keyboard
xdotool key Right
settle
press_setup_panel 590 100   # the notation row's browse button
await_start 'panel open "Select Notation Score'
choose_and_await_save
# The menu bar's own grey, beside its titles.
shot menubar
menubar=$(convert "$work/menubar.ppm" -crop "1x1+640+10" -depth 8 txt:- | sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p')
show_3d_frame
pictures "the set-up" "$truth"

# ---- Edits, undos and redos ----
menu Right Right Down Down Down Return   # Create > Bar
await "create(roman,0) ...OK"
pictures "Create > Bar" $((truth + 1))
edit_undo
pictures "its undo" "$truth"
show_timeline
show_slides_column
view_entry 15                            # View > Slides/Inspector View - Show Inspector
await "drawmode(side_drawmode,inspector) ...OK"
menu Left Left Down Return               # Inspect > Slide
inspector_choice 3
await "inspector(zientry,7) ...OK"
pictures "the Bpm 120 -> 100 under Inspect > Slide" "$truth"
# The real menu took the answer it was given, not the entry under the pointer nor none.
bpm=$(xmllint --xpath 'string(/project/mediaentry[@media="slide"]/@bpm)' "$song/index.xml")
[ "$bpm" = 100 ] || fail "the Bpm menu left the slide at ${bpm:-no} bpm, not 100"
edit_undo
pictures "its undo" "$truth"
# A step's checks switch the work box, a step of its own that leaves nothing to redo: the Bpm is
# set again, undone and redone at once.
menu Left Left Down Return               # Inspect > Slide
inspector_choice 3
await_times "inspector(zientry,7) ...OK" 2
edit_undo
edit_redo
pictures "its undo and redo" "$truth"
bpm=$(xmllint --xpath 'string(/project/mediaentry[@media="slide"]/@bpm)' "$song/index.xml")
[ "$bpm" = 100 ] || fail "Edit > Redo of the Bpm left the slide at ${bpm:-no} bpm, not 100"
# The notation cell selected by a click on its staff (the page's lower band), its meter in the
# Inspector's first row.
show_3d_frame
read -r fx fy fw fh <<<"$(box_place 3)"
xdotool mousemove --window "$win" $((fx + fw / 2 + 100)) $((fy + fh * 78 / 100)) click 1
settle
inspector_choice 0 136
await "inspector(zientry,2) ...OK"
edit_undo
pictures "the meter 3/8 -> 3/4 undone" "$truth"
eval "$(xdotool getwindowgeometry --shell "$win")"
"$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$movie" || fail "the window did not take the drop of $movie"
await_start "file(dragdrop,$movie) ...OK"
# A movie longer than the song makes the song as long as the movie (the slide plays and exports it
# whole): the song's bars are then the 3/8 bars its 8 s take at the slide's tempo, which the index
# gives (a dotted quarter a bar).
bpm=$(xmllint --xpath 'string(/project/mediaentry[@media="slide"]/@bpm)' "$song/index.xml")
movie_bars=$(/usr/bin/python3 -c "import math; print(max($truth, math.ceil(8 / (1.5 * 60 / $bpm) - 1e-9)))")
pictures "an 8-s movie dropped" "$movie_bars"
edit_undo
pictures "its undo" "$truth"
quit_by_close_box

# ---- The lesson opened again ----
answers=("$work/export-$((exports + 1)).png")
start "$song"
await "file(open,$song) ...OK"
xdotool windowsize --sync "$win" 1280 800
show_3d_frame
pictures "the lesson opened again" "$truth"
quit_by_close_box
printf '%s\n' "${said[@]}"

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
#
# First, a Title + Keyboard lesson set up and closed with the column never shown: its save writes
# the slide's picture, and opened again its card is the slide's picture (it was the grey ramp, then
# written as the slide's picture), the open leaving the folder's bytes as they were. The Timeline's
# page preview is checked the same way against each slide's picture, through switches in both
# directions, after the undos and redos, the save and each open. The four-slide lesson is opened
# three times, each slide then shown, and the folder is unchanged by each open (SHA-256 of every
# file); between the first and the second, a slide is made a bass with the column hidden and saved,
# as a card never drawn since the save lost its picture before. In the third, Edit > Undo of
# Create > Bar on slide 2 while slide 1 is shown shows slide 2 and undoes the bar there (the switch
# is no edit), and the save writes slide 2's picture as it then stands, no picture marked in the
# index as of an older state; the lesson is closed and opened a fourth time, where the Media
# Entries report does not give slide 2's picture as stale; shown, the slide's picture file is its
# page against its File > Export > Image (slide_cards_check.py xim, PIL).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
dropper=$(readlink -f "$3")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/slides_lib.sh"
check="$(cd "$(dirname "$0")" && pwd)/slide_cards_check.py"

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

slides=0
# new_slide_set_up FILE [KEY...]: Create > Slide, FILE dropped on it (the set-up panel opens
# holding it), the keys given to the panel's gallery of templates under the pointer, and Choose,
# which saves the lesson.
new_slide_set_up() {
  menu Right Right Return   # Create > Slide
  slides=$((slides + 1))
  await_times "create(slide,0) ...OK" "$slides"
  settle
  drop_on_window "$1"
  wait_until "the set-up panel to show with the dropped $1" box_shown 9
  shift
  gallery_keys "$@"
  choose_and_await_save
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

# show_timeline: the work box on the Timeline (View > Switch Work View unless it shows).
show_timeline() {
  box_shown 2 && return 0
  view_entry 13
  wait_until "the Timeline to show" box_shown 2
}
# previews N STEM ORDER...: the Timeline shown, each slide of ORDER shown from the Slides column in
# turn: the page's preview above the Timeline's sections (inside its white rim, 150 pixels high, as
# wide as the slide's 16:9, 32 below the box's top, centred on it) is nearest to its own slide's
# picture $work/STEM-K.png of the N, within 0.08 of it (slide_cards_check.py box: the page's own
# preview was 0.02 to 0.07 from it; another slide's page shown in its place 0.08 to 0.12, and the
# blank grey of an open 0.45).
previews() {
  local n=$1 stem=$2 slide verdict tx ty tw pw
  shift 2
  show_timeline
  for slide in "$@"; do
    to_slide "$slide"
    steady "preview-$stem-$slide"
    read -r tx ty tw _ <<<"$(box_place 2)"
    pw=$((150 * 16 / 9))
    verdict=$(/usr/bin/python3 "$check" box "$work/preview-$stem-$slide.ppm" $((tx + tw / 2 - pw / 2)) $((ty + 32)) \
      "$pw" 150 "$work/$stem-" "$n" "$slide") || fail "the Timeline on slide $slide: ${verdict#Failure: }"
    echo "the Timeline on slide $slide: $verdict"
  done
}
# sums LESSON NAME: every file of the lesson's folder and its SHA-256, as $work/NAME.sums; the lock
# file is the running copy's, not the lesson's.
sums() { (cd "$1" && find . -type f ! -name '.~lock.lesson#' -print0 | sort -z | xargs -0 sha256sum) >"$work/$2.sums"; }
# unchanged LESSON NAME WHAT: the folder holds the same files with the same bytes as at sums NAME.
unchanged() {
  sums "$1" "$2-now"
  diff "$work/$2.sums" "$work/$2-now.sums" >"$work/$2.diff" ||
    fail "$3 changed the lesson's folder: $(tr '\n' ' ' <"$work/$2.diff")"
  echo "$3: the lesson's $(wc -l <"$work/$2.sums") files unchanged"
}

# ---- A lesson set up, saved and closed with the Slides column never shown ----
# Its slide's picture is written by the save, as the card was never drawn; opened again its card
# is its slide's picture, and the open with the slide shown and its card drawn writes nothing.
plain="$work/Plain.lesson"
answers=("$plain")
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
press_setup_panel 190 240   # the templates' first tile, Title + Guitar; Right then picks
xdotool key Right           # Title + Keyboard, beside it
choose_in_setup_panel
await "file(save,0) ...OK"
await_saves_written
wait_until "the set-up panel to close after its Choose" box_hidden 9
picture=$(find "$plain/Slide" -name '*.xim' | head -n 1)
[ -s "$picture" ] || fail "the save of the set-up lesson wrote no picture of its slide: $(cd "$plain" && find . -type f | tr '\n' ' ')"
quit_by_close_box
sums "$plain" plain-closed
answers=("$work/plain-1.png")
exports=0
start "$plain"
await "file(open,$plain) ...OK"
xdotool windowsize --sync "$win" 1280 800
show_slides_column
steady plain-reopened
export_slides 1 plain
cards 1 plain-reopened plain "the set-up lesson opened again"
unchanged "$plain" plain-closed "the open of the set-up lesson, its slide shown and exported"
quit_by_close_box

# ---- The lesson made: guitar, movie and bass slides ----
# The script of answers: the lesson's name for Choose, then every export's picture.
answers=("$song")
for k in 1 2 3; do answers+=("$work/made-$k.png"); done
for k in 1 2 3 4; do answers+=("$work/redone-$k.png"); done
exports=0
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
# The lesson is made with the Slides column hidden, as the session starts: the cards are drawn
# when the column shows them.
choose_in_setup_panel
await "file(save,0) ...OK"
await_saves_written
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
# The bass slide shown, slide 2's card clicked, then the new slide, its set-up, their undos and
# redos, each saved: the three other slides' scene files stay byte for byte as before the click
# (cmp), the bass slide's camera and bass too (the slide shown before the click got another camera,
# or another slide's instrument).
to_slide 3
scenes=()
for k in 1 2 3; do
  scenes+=("$(scene_file "$song" "$k")")
  cp "${scenes[-1]}" "$work/scene-$k.xob"
done
# scenes_kept WHAT: the three slides' scene files are those kept before the new slide.
scenes_kept() {
  save_by_menu
  for k in 1 2 3; do
    cmp "$work/scene-$k.xob" "${scenes[$((k - 1))]}" >&2 || fail "$1 changed the scene file of slide $k, ${scenes[$((k - 1))]#"$song/"}"
  done
}
to_slide 2
hide_slides_column
new_slide_set_up "$score"
scenes_kept "the new slide's set-up"
menu Right Return        # Edit > Undo: the set-up
scenes_kept "the undo of the set-up"
menu Right Return        # Edit > Undo: the new slide
scenes_kept "the undo of the new slide"
menu Right Down Return   # Edit > Redo: the new slide
scenes_kept "the redo of the new slide"
menu Right Down Return   # Edit > Redo: the set-up
scenes_kept "the redo of the set-up"
echo "the other slides' scene files stayed as they were through the new slide's set-up, its undos and its redos"
show_slides_column
steady redone
export_slides 4 redone
cards 4 redone redone "the four slides after the undos and the redos"
cards 4 redone-visited redone "the four slides after the undos and the redos, each shown"
previews 4 redone 1 3 2 4 1 4
save_by_menu
previews 4 redone 3 1
show_3d_frame
cards 4 saved redone "the four slides after File > Save"
quit_by_close_box

# ---- The lesson opened again, three times ----
# Each open, with every slide shown (and the Timeline's preview of each read), leaves the folder
# as the last save wrote it. Between the first and the second, the third slide is shown as a bass
# with the Slides column hidden, and saved: its card's picture goes with the save.
sums "$song" closed-1
answers=()
exports=0
start "$song"
await "file(open,$song) ...OK"
xdotool windowsize --sync "$win" 1280 800
show_slides_column
cards 4 reopened redone "the lesson opened again"
previews 4 redone 1 2 3 4
show_3d_frame
unchanged "$song" closed-1 "the first open with every slide shown"
to_slide 3
hide_slides_column
menu Left Left Left Left Down Down Down Down Right Down Down Return   # View > Instrument > Bass
await "drawmode(instrument,bass) ...OK"
save_by_menu
quit_by_close_box

sums "$song" closed-2
answers=()
for k in 1 2 3 4; do answers+=("$work/bass-$k.png"); done
exports=0
start "$song"
await "file(open,$song) ...OK"
xdotool windowsize --sync "$win" 1280 800
show_slides_column
steady reopened-2
export_slides 4 bass
cards 4 reopened-2 bass "the lesson opened a second time, after a save with the Slides column hidden"
unchanged "$song" closed-2 "the second open with every slide shown"
quit_by_close_box

sums "$song" closed-3
answers=()
exports=0
start "$song"
await "file(open,$song) ...OK"
xdotool windowsize --sync "$win" 1280 800
show_slides_column
cards 4 reopened-3 bass "the lesson opened a third time"
previews 4 bass 4 3 2 1
show_3d_frame
unchanged "$song" closed-3 "the third open with every slide shown"

# ---- Edit > Undo of an edit of slide 2 while slide 1 is shown, saved, and the lesson closed ----
# Slide 2 gains a bar (Create > Bar) and slide 1's card is clicked, which saves slide 2, shown, with
# its picture (kept as left-2.xim). A switch is no edit: Edit > Undo undoes the bar, and shows slide
# 2, the slide it takes the bar off (it stepped the switch back, and the undo after it changed slide
# 2 while slide 1 showed, keeping a picture of a state slide 2 no longer held). File > Save then
# writes slide 2 with the picture of its page as it now stands: no slide's picture is marked in the
# index as of an older state.
# undo_step NAME: Edit > Undo, which the Edit menu named NAME as it opened (its logged entries).
undo_step() {
  local named
  menu Right Return
  settle
  named=$(grep '^menubar "Edit"' "$log" | tail -n 1)
  [[ "$named" == *"[Undo "* ]] || fail "the Edit menu was not logged"
  named=${named#*\[Undo }
  [ "${named%%,*}" = "$1" ] || fail "Edit > Undo stepped \"${named%%,*}\", not $1"
}
# stale_marks LESSON: the slides' entries of the lesson's index marked as of an older picture, by
# their places among the slides (xq, xmllint's XPath).
stale_marks() {
  local k marked=()
  for k in 1 2 3 4; do
    [ "$(xq "$1/index.xml" "string((/project/mediaentry[@media='slide'])[$k]/@previewstale)")" = true ] && marked+=("$k")
  done
  echo "${marked[*]}"
}
to_slide 2
bars=$(grep -cxF "create(roman,0) ...OK" "$log" || true)
menu Right Right Down Down Down Return   # Create > Bar
await_times "create(roman,0) ...OK" $((bars + 1))
to_slide 1
left=$(slide_file "$song" 2)
left=${left%.*}.xim
cp "$left" "$work/left-2.xim" 2>/dev/null || fail "the switch to slide 1 saved slide 2 without a picture file ${left#"$song/"}"
undo_step "New Bar"
wait_until "the undo of slide 2's bar to show slide 2" slide_selected 2
save_by_menu
[ -f "$left" ] || fail "the save of slide 2 after the undo left no picture file ${left#"$song/"}"
[ -z "$(stale_marks "$song")" ] ||
  fail "the index marks the pictures of slides \"$(stale_marks "$song")\" as of an older state"
quit_by_close_box

# ---- The lesson opened a fourth time ----
# The lesson opens on slide 2, shown as it was saved. Slide 2's picture is no older one: the Media Entries report (Help > Interface State) does not
# give it as "stale". The open writes nothing: the folder is as the save left it. Every card, slide
# 2 shown, and slide 2's picture file are each slide's own File > Export > Image
# (slide_cards_check.py cards and xim), and the picture file the switch saved, of before the undo,
# was slide 2's page too (nearest to its own export).
entries_head='question "Media Entries" "'
entries_reports_past() { [ "$(grep -cF -- "$entries_head" "$log" || true)" -gt "$1" ]; }
# picture_state NAME: the "picture=" value of the item NAME's entry in a new Help > Interface
# State > Media Entries report (the question the program logs).
picture_state() {
  local before
  before=$(grep -cF -- "$entries_head" "$log" || true)
  settle
  menu Left Up Right Down Down Down Return
  wait_until "Help > Interface State > Media Entries to show its report" entries_reports_past "$before"
  awk -v head="$entries_head" -v want="$((before + 1))" -v name="=$1, " 'index($0, head) == 1 { n++ }
       n == want && index($0, name) && /picture=/ { v = $0; sub(/.*picture=/, "", v); sub(/[^a-z].*/, "", v) }
       n > want { exit } END { print v }' "$log"
}
sums "$song" closed-4
# The report's panel takes an answer of the script (left as it stands), then the exports theirs.
answers=(cancel)
for k in 1 2 3 4; do answers+=("$work/left-$k.png"); done
exports=0
start "$song"
await "file(open,$song) ...OK"
xdotool windowsize --sync "$win" 1280 800
show_slides_column
steady reopened-4
slide_selected 2 || fail "the lesson opened again on another slide than slide 2, shown when it was saved"
name=$(basename "$(slide_file "$song" 2)")
state=$(picture_state "$name")
[ "$state" != stale ] || fail "the Media Entries report gives slide 2's picture as stale, saved while it was shown"
unchanged "$song" closed-4 "the fourth open"
export_slides 4 left
cards 4 reopened-4 left "the cards of the lesson opened again"
show_3d_frame
settle
[ -z "$(stale_marks "$song")" ] || fail "slides \"$(stale_marks "$song")\" are still marked in the index, slide 2 drawn"
state=$(picture_state "$name")
[ "$state" != stale ] || fail "the Media Entries report gives slide 2's picture as stale after it was shown"
verdict=$(/usr/bin/python3 "$check" xim "$work/left-2.xim" "$work/left-" 4 2) ||
  fail "the picture file of slide 2 saved by the switch to slide 1: ${verdict#Failure: }"
echo "the picture file of slide 2 saved by the switch to slide 1: $verdict"
verdict=$(/usr/bin/python3 "$check" xim "$left" "$work/left-" 4 2) ||
  fail "the picture file of slide 2 shown again: ${verdict#Failure: }"
echo "the picture file of slide 2 shown again: $verdict"
cards 4 left-shown left "the cards of the lesson opened again, slide 2 shown"
quit_by_close_box
echo "every card of the Slides column and the Timeline's preview pictured its own slide through the set-ups, the undos and redos, the saves and four reopenings, which left the lesson's folder as it was, and an undo of an edit of another slide than the one shown showed that slide, whose save wrote its picture as it then stood"

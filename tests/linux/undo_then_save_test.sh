#!/usr/bin/env bash
# Undo, then Save, in the real program under Xvfb: Create > Section adds an intro to the slide,
# File > Save writes it, Edit > Undo takes it out again and the next File > Save writes the slide
# without it. The slide file is read with xmllint. Then a lesson of four slides with an imported
# score (a Guitar Pro tablature our generator writes, tests/generic/data/guitarpro/gen.py) and
# cells of its own, saved, undone six steps and redone six: saved again, its files are those saved
# before the undos, the XML ones compared as trees parsed by xml.etree (undo_redo_check.py). The
# score joins by File > Add File as one step of the history, "Undo Add File": after its undo and a
# save every file of the lesson is byte for byte (cmp) as before it, after its redo as after it,
# but for the pictures (.xim, QuickLook), drawn when they show, and the index's record of the window
# (its views and work box) and of the entry open for editing (the score after the add, the slide
# again once the view moved). View > Zoom In on the 3D frame and two notches of the wheel over it,
# which pan its camera, are one step each by the same rules.
#
# Then, in the same session, File > New Project: a lesson of three slides of three kinds (Title,
# Audio and Movie + Guitar, the two last set up by a sound and a movie dropped on them), opened
# again by File > Open. The commands a teacher uses most are probed on it, each after a switch of
# slide of one kind (a card of the Slides column, Play > Previous or Next Slide, a click on a bar in
# the Timeline): Create > Bar and Section, each kind of Create > Cell, the Inspector's chord of a
# bar, the slide's tempo and its notation's key and meter, the title typed into its cell, View >
# Instrument > Keyboard, and a score and a movie dropped from a file manager (qv_xdnd_drop). Each
# is done and saved, undone and saved, redone and saved: after the undo every file is byte for byte
# (cmp) as before it, after the redo as after it, by the same rules as the add above, and the Edit
# menu names the step in the teacher's words both times. After the instrument switch's undo the
# 3D frame shows the guitar as shot before it (the same slide and camera: wood_check.py kept, and
# the pixels that differ counted), and the slide's card, drawn again at the save, the guitar.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/slides_lib.sh"
check="$(cd "$(dirname "$0")" && pwd)/undo_redo_check.py"

mkdir -p "$work/media"
tab="$work/media/Tab.gp4"
/usr/bin/python3 "$(dirname "$0")/../generic/data/guitarpro/gen.py" scale.gp4 "$tab" || fail "the generator wrote no tablature"
# The slide set up first: a score added to a slide not set up would wait in the set-up panel.
start_set_up_lesson "$tab" yes "$work/Three.lesson" "$work/Three.lesson" Minor 100 "G Major" "3 / 4"
slide=$(slide_file "$song" 1)
sections() { xq "$slide" 'count(/slide/*[self::intro or self::verse or self::pre-chorus or self::chorus or self::bridge or self::solo or self::outro])'; }
intros() { xq "$slide" 'count(/slide/intro)'; }
before=$(sections)
[ "$(intros)" = 0 ] || fail "the new project's slide already holds an intro"

menu Right Right Down Return                # Create > Section (an intro)
await "create(section,intro) ...OK"
save_by_menu
[ "$(intros)" = 1 ] || fail "the saved slide does not hold the new intro ($(sections) sections)"
[ "$(sections)" = $((before + 1)) ] || fail "the saved slide holds $(sections) sections, not $((before + 1))"

menu Right Return                           # Edit > Undo (moving Right highlights its first item)
settle                                      # the undo logs no line of its own
save_by_menu
[ "$(intros)" = 0 ] || fail "after Undo and Save the slide file still holds the undone intro ($(sections) sections)"
[ "$(sections)" = "$before" ] || fail "after Undo and Save the slide holds $(sections) sections, not $before"
echo "the saved slide followed Create > Section ($((before + 1)) sections) and Undo ($before)"

# The lesson of four slides: the score added to the first, then three slides, a text cell and a 2D
# guitar on the last.
# snapshot NAME: File > Save, then the lesson's files as $work/NAME, but for its pictures and what
# the index keeps of the view. A card draws its slide's picture when it shows, into a file of its
# own written aside and renamed (a copy of the folder met one gone halfway), and the slide's sound
# for playback is written as its frames are drawn: the copy leaves the pictures out and waits
# until the other files stand still across a frame, none half written.
lesson_sums() {
  (cd "$song" && find . -type f ! -name '*.xim' ! -name '*~write*' ! -path './QuickLook/*' -print0 | sort -z | xargs -0 md5sum)
}
files_still() {
  local sums
  sums=$(lesson_sums)
  settle
  [ "$sums" = "$(lesson_sums)" ] && ! find "$song" -name '*~write*' ! -name '*.xim' | grep -q .
}
snapshot() {
  save_by_menu
  wait_until "the lesson's files to stand still" files_still
  rm -rf "${work:?}/$1"
  mkdir -p "$work/$1"
  tar -C "$song" --exclude='*.xim' --exclude='*~write*' --exclude=./QuickLook -cf - . | tar -C "$work/$1" -xf -
  sed -i 's/ viewstates="[^"]*"//; s/ workfloatingbox="[^"]*"//; s/ targetmediaentryref="[^"]*"//; s/ targetforio="[^"]*"//' "$work/$1/index.xml"
}
# same_files A B: every file of snapshot A is in B with the same bytes (cmp), and B holds no other.
same_files() {
  local f
  (cd "$work/$1" && find . -type f | sort) >"$work/files.$1"
  (cd "$work/$2" && find . -type f | sort) >"$work/files.$2"
  cmp -s "$work/files.$1" "$work/files.$2" || { diff "$work/files.$1" "$work/files.$2"; return 1; }
  while read -r f; do
    cmp "$work/$1/$f" "$work/$2/$f" || { diff "$work/$1/$f" "$work/$2/$f" | head -c 800; return 1; }
  done <"$work/files.$1"
}
# edit_step KEYS WORDS: Edit, then the keys, once the Edit menu named the step WORDS.
edit_step() {
  local entry=$1 keys
  [ "$1" = Undo ] && keys=(Return) || keys=(Down Return)
  menu Right "${keys[@]}"
  settle
  grep '^menubar "Edit"' "$log" | tail -n 1 | grep -qF "$entry $2" ||
    fail "Edit's entry did not read $entry $2: $(grep '^menubar "Edit"' "$log" | tail -n 1)"
}
snapshot before_add
menu Down Down Down Down Down Down Return   # File > Add File...
await "file(add,file) ...OK"
snapshot with_add
same_files before_add with_add >/dev/null && fail "File > Add File changed no file of the lesson"
edit_step Undo "Add File"
snapshot add_undone
same_files before_add add_undone || fail "after Edit > Undo of Add File and a save the lesson's files are not as before it"
edit_step Redo "Add File"
snapshot add_redone
same_files with_add add_redone || fail "after Edit > Redo of Add File and a save the lesson's files are not as after it"
echo "Add File was one step: its undo and redo gave the lesson's files back byte for byte"
# View > Zoom In on the 3D frame moves the slide's camera, which its scene saves: one step,
# "Undo Zoom In", whose undo and redo give the files back byte for byte; the scene holds the
# zoomed eye as its camera's pose at the start too (its "Pos X" pole), or the lesson would open
# again on the eye before the zoom.
show_3d_frame
snapshot before_zoom
view_entry 6                                # View > Zoom In
await "zoom(zoomin,0) ...OK"
steady zoomed                               # the eye's animated way there ends
snapshot with_zoom
same_files before_zoom with_zoom >/dev/null && fail "View > Zoom In on the 3D frame changed no file of the lesson"
scene=$(scene_file "$work/with_zoom" 1)
eye_x=$(xq "$scene" "string(/geometry/camera/@pos)" | cut -d, -f1)
start_x=$(xq "$scene" "string(/geometry/camera/channel[@name='Pos X']/pole[@time_t='0.000000']/@value)")
awk -v a="$eye_x" -v b="$start_x" 'BEGIN { d = a - b; exit !(b != "" && d < 1e-4 && d > -1e-4) }' ||
  fail "the zoomed scene's camera stands at x $eye_x, its pose at the start at x '$start_x'"
edit_step Undo "Zoom In"
snapshot zoom_undone
same_files before_zoom zoom_undone || fail "after Edit > Undo of Zoom In and a save the lesson's files are not as before it"
edit_step Redo "Zoom In"
snapshot zoom_redone
same_files with_zoom zoom_redone || fail "after Edit > Redo of Zoom In and a save the lesson's files are not as after it"
echo "Zoom In on the 3D frame was one step: the camera's eye at x $eye_x, its pose at the start with it"
# Two notches of the wheel over the 3D frame pan the slide's camera: one turn, one step, "Undo Pan".
read -r fx fy fw fh <<<"$(box_place 3)"
snapshot before_pan
xdotool mousemove --window "$win" $((fx + fw / 2)) $((fy + fh / 2)) click --repeat 2 --delay 40 5
steady panned
cmp -s "$work/zoomed.ppm" "$work/panned.ppm" && fail "the wheel over the 3D frame moved nothing of it"
snapshot with_pan
same_files before_pan with_pan >/dev/null && fail "the wheel over the 3D frame changed no file of the lesson"
edit_step Undo "Pan"
snapshot pan_undone
same_files before_pan pan_undone || fail "after Edit > Undo of the wheel's pan and a save the lesson's files are not as before it"
edit_step Redo "Pan"
snapshot pan_redone
same_files with_pan pan_redone || fail "after Edit > Redo of the wheel's pan and a save the lesson's files are not as after it"
echo "the wheel's pan of the 3D frame was one step: its undo and redo gave the lesson's files back byte for byte"
for n in 1 2 3; do
  menu Right Right Return                   # Create > Slide
  await_times "create(slide,0) ...OK" "$n"
done
menu Right Right Down Down Down Down Down Down Down Down Right Down Return  # Create > Cell > Text
await "create(moviecell,text) ...OK"
menu Right Right Down Down Down Down Down Down Down Down Right Down Down Down Down Down Down Down Down Down Down Down Down Down Return  # Create > Cell > 2D Guitar
await "create(moviecell,2d_gtr) ...OK"
[ "$(xq "$song/index.xml" "count(/project/mediaentry[@media='slide'])")" = 4 ] || fail "the lesson does not hold four slides"
save_by_menu
cp -r "$song" "$work/Saved.lesson"
for _ in 1 2 3 4 5 6; do
  xdotool key --window "$win" ctrl+z        # Edit > Undo by its key
  settle
done
# The Edit menu lists the items as the program validates them: opened for the first redo, it
# names a step the undos left to redo.
edits=$(grep -c '^menubar "Edit"' "$log" || true)
for _ in 1 2 3 4 5 6; do
  menu Right Down Return                    # Edit > Redo
  settle
done
redo=$(grep '^menubar "Edit"' "$log" | sed -n "$((edits + 1))p")
case "$redo" in *"Can't Redo"* | "") fail "after six undos the Edit menu offers nothing to redo: $redo" ;; esac
save_by_menu
alike=$(/usr/bin/python3 "$check" "$work/Saved.lesson" "$song") || fail "after six undos and six redos the saved lesson differs: $alike"
echo "six undos and six redos of a four-slide lesson with a score saved it as before: $alike"

# ---- The commands a teacher uses most, each undone and redone on a reopened lesson ----
# A new project of three slides, each set up by the set-up panel's Choose: the first as the panel
# starts (Title + Guitar), the second with a sound dropped on it (Audio + Guitar), the third with a
# movie (Movie + Guitar); File > Open opens it again.
xdotool windowsize --sync "$win" 1280 800
mkdir -p "$work/drag"
cp "$(dirname "$0")/data/Tone.wav" "$work/drag/Tone.wav"
movie="$work/drag/Clip.mov"
ffmpeg -v error -y -f lavfi -i testsrc=s=160x120:r=10:d=2 -c:v libx264 -pix_fmt yuv420p "$movie" || fail "ffmpeg made no movie"
score="$work/drag/Air.musicxml"
cat >"$score" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.0">
  <work><work-title>Air</work-title></work>
  <part-list><score-part id="P1"><part-name>Air</part-name></score-part></part-list>
  <part id="P1">
    <measure number="1">
      <attributes><divisions>1</divisions><key><fifths>1</fifths></key><time><beats>4</beats><beat-type>4</beat-type></time>
        <clef><sign>G</sign><line>2</line></clef></attributes>
      <note><pitch><step>G</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note>
    </measure>
  </part>
</score-partwise>
XML
# drop FILE: FILE dragged from a file manager (qv_xdnd_drop) onto the window's middle.
drop() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  "$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$1" || fail "the window did not take the drop of $1"
}
# set_up_slide FILE KEY...: Create > Slide, FILE dropped on it (the set-up panel opens holding it),
# the keys to the panel's gallery of templates under the pointer, then Choose, which saves.
slides_made=$(grep -cxF "create(slide,0) ...OK" "$log" || true)
set_up_slide() {
  menu Right Right Return                   # Create > Slide
  slides_made=$((slides_made + 1))
  await_times "create(slide,0) ...OK" "$slides_made"
  drop "$1"
  wait_until "the set-up panel to show with the dropped $1" box_shown 9
  shift
  gallery_keys "$@"
  choose_and_await_save
}
three="$work/Three.lesson"
saves=$(grep -cxF "file(save,0) ...OK" "$log" || true)
menu Down Return                            # File > New Project, its question answered yes
await "file(newproject,0) ...OK"
wait_until "the new project's set-up panel" box_shown 9
choose_in_setup_panel
wait_until "Choose to save the new project" log_has_times "file(save,0) ...OK" $((saves + 1))
wait_until "the set-up panel to close after its Choose" box_hidden 9
set_up_slide "$work/drag/Tone.wav"          # a new slide's panel is on Audio + Guitar
set_up_slide "$movie" Up Up Right           # the templates two a row: Movie + Guitar
opens=$(grep -cxF "file(open,0) ...OK" "$log" || true)
menu Down Down Return                       # File > Open..., the lesson itself
wait_until "File > Open of the lesson" log_has_times "file(open,0) ...OK" $((opens + 1))
song=$three                                 # what snapshot saves and copies
kinds=""
for n in 1 2 3; do kinds+="$(xq "$(slide_file "$three" "$n")" 'string(/slide/moviecanvas/moviecell[1]/@cell)') "; done
[ "$kinds" = "0 3 1 " ] || fail "the three slides' first cells are of the kinds $kinds, not a title, a notation and a movie"

# probe [--next] WORDS LINE COMMAND...: COMMAND (with its arguments) does what the Edit menu then
# names WORDS, and logs LINE once more. The lesson is saved before it (with --next, the save after
# the last probe's redo stands for it: nothing was done since), after it, after Edit > Undo and
# after Edit > Redo; $work/redone is then the lesson after the redo. $on_done, $on_undone and
# $on_undone_saved, when set, name checks run after the command, after its undo and after the save
# of its undo. A fault the probe still finds is named in $known_fault, with $known_fault_is, which
# tells its difference between two saves: the probe says so while it shows and fails once it is
# gone, so that the mark comes off with the mend.
probed=()
probe() {
  local next="" words line done differs
  [ "$1" = --next ] && next=1 && shift
  words=$1 line=$2
  shift 2
  if [ -n "$next" ]; then
    rm -rf "${work:?}/before"
    mv "$work/redone" "$work/before"
  else
    snapshot before
  fi
  done=$(grep -cxF -- "$line" "$log" || true)
  "$@"
  await_times "$line" $((done + 1))
  [ -z "${on_done:-}" ] || "$on_done"
  snapshot with
  same_files before with >/dev/null && fail "$words changed no file of the lesson"
  edit_step Undo "$words"
  [ -z "${on_undone:-}" ] || "$on_undone"
  snapshot undone
  [ -z "${on_undone_saved:-}" ] || "$on_undone_saved"
  if ! differs=$(same_files before undone); then
    [ -n "${known_fault:-}" ] && "$known_fault_is" before undone ||
      fail "after Edit > Undo of $words and a save the lesson's files are not as before it: $differs"
    echo "known fault, $words: $known_fault"
  elif [ -n "${known_fault:-}" ]; then
    fail "the known fault \"$known_fault\" shows no more after the undo of $words: take its mark off the probe"
  fi
  edit_step Redo "$words"
  snapshot redone
  differs=$(same_files with redone) || fail "after Edit > Redo of $words and a save the lesson's files are not as after it: $differs"
  probed+=("$way: ${what:-$words}")
}
# The switches of slide.
play_entry() {                              # play_entry N LINE: the Play menu's n-th entry after its first
  local done keys=(Right Right Right Right Right Home)
  done=$(grep -cxF -- "$2" "$log" || true)
  for _ in $(seq 1 "$1"); do keys+=(Down); done
  menu "${keys[@]}" Return
  await_times "$2" $((done + 1))
}
next_slide() { play_entry 6 "playback(goto_slide_next,0.0) ...OK"; }
previous_slide() { play_entry 7 "playback(goto_slide_prev,0.0) ...OK"; }
# The commands: a Create entry by its keys; a cell of Create > Cell by its place in the submenu
# (the Cell entry reached from the menu's end: the keys skip Connector, disabled without a
# selection); a choice in an Inspector popup; the title typed into its cell.
create() { menu Right Right "$@" Return; }
bar=("New Bar" "create(roman,0) ...OK" create Down Down Down)
section=("New Section" "create(section,intro) ...OK" create Down)
cell_kinds=(movieimage text notation_gtr table_circle table_key table_scale table_chord table_progression table_intervals
  table_scaleformulas table_chordformulas pointer 2d_kb 2d_gtr 2d_bass shape_rect shape_ellipse)
cell_words=("Movie or Image Cell" "Text Cell" "Guitar Notation" "Circle of Fifths Table" "Key Table" "Scale Table" "Chord Table"
  "Progression Table" "Intervals Table" "Scale Formulas Table" "Chord Formulas Table" Pointer "2D Keyboard" "2D Guitar"
  "2D Bass" Rectangle Ellipse)
create_cell() {
  local keys=() k
  for ((k = 0; k < $1; k++)); do keys+=(Down); done
  menu Right Right Up Up Right "${keys[@]}" Return
}
# cells K...: the cells of those places in Create > Cell, each probed on the page shown.
cells() {
  local next="" k
  for k in "$@"; do
    probe $next "New ${cell_words[k]}" "create(moviecell,${cell_kinds[k]}) ...OK" create_cell "$k"
    next=--next
  done
}
# inspector_choice ROW [X]: a click on the arrow that ends the popup field of the Inspector's row
# ROW (rows 20.15 pixels apart under its caption strip; the field 82 pixels into the column, the
# arrow 132 into the field unless X says), whose menu takes the next answer of the panel script.
inspector_choice() {
  local strip bottom x5
  settle
  eval "$(xdotool getwindowgeometry --shell "$win")"
  read -r x5 _ <<<"$(box_place 6)"
  [ -n "$x5" ] || fail "the Inspector is not shown"
  strip=$(. "$(dirname "$0")/inspector_lib.sh" && caption) || fail "the Inspector's caption strip never showed: $strip"
  read -r _ bottom _ <<<"$strip"
  xdotool mousemove --window "$win" $((x5 + 82 + ${2:-132})) $((bottom + 1 + 2015 * $1 / 100 + 12)) click 1
}
# side_column inspector|slides: View > Slides/Inspector View shows the Inspector or the Slides.
side_column() {
  local done
  done=$(grep -cxF "drawmode(side_drawmode,$1) ...OK" "$log" || true)
  view_entry 15
  await_times "drawmode(side_drawmode,$1) ...OK" $((done + 1))
}
# page_places SLIDE I: "CX CY AX AY", the middle of cell I of the slide file SLIDE (its box in
# fractions of the page from its bottom left) and a place of the page away from every cell, in
# window pixels on the frame read off a fresh shot.
page_places() {
  local boxes_of=""
  settle
  shot page
  boxes_of=$(xq "$1" '/slide/moviecanvas/moviecell/@*[name()="tx0" or name()="ty0" or name()="tx1" or name()="ty1"]' |
    sed 's/[a-z0-9]*="\([^"]*\)"/\1/g')
  # shellcheck disable=SC2086
  python3 - "$2" $(python3 "$(dirname "$0")/slide_picture_check.py" frame "$work/page.ppm") $boxes_of <<'PY'
import sys
i, fx, fy, fw, fh = (int(v) for v in sys.argv[1:6])
v = [float(x) for x in sys.argv[6:]]
boxes = [(min(v[k], v[k + 2]), min(v[k + 1], v[k + 3]), max(v[k], v[k + 2]), max(v[k + 1], v[k + 3])) for k in range(0, len(v), 4)]
at = lambda x, y: (round(fx + x * fw), round(fy + (1 - y) * fh))
x0, y0, x1, y1 = boxes[i - 1]
away = next((x, y) for y in (0.03, 0.97, 0.5) for x in (0.03, 0.97, 0.5)
            if not any(b[0] - 0.02 <= x <= b[2] + 0.02 and b[1] - 0.02 <= y <= b[3] + 0.02 for b in boxes))
print(*at((x0 + x1) / 2, (y0 + y1) / 2), *at(*away))
PY
}
# type_title TEXT: the first slide's title cell clicked (after a click on the page away from its
# cells), Return, TEXT and Escape, which keeps it.
type_title() {
  local cx cy ax ay
  read -r cx cy ax ay <<<"$(page_places "$(slide_file "$three" 1)" 1)"
  xdotool mousemove --window "$win" "$ax" "$ay" click 1
  settle
  xdotool mousemove --window "$win" "$cx" "$cy" click 1
  settle
  xdotool key Return
  xdotool type --delay 20 "$1"
  xdotool key Escape
}
# apart A B: the pixels of the 3D frame (its box as the last settle found it) with a channel more
# than 40 levels apart in the shots A and B.
apart() {
  QV_SCRIPTS="$(dirname "$0")" python3 - "$work/$1.ppm" "$work/$2.ppm" $(box_place 3) <<'PY'
import os, sys
sys.path.insert(0, os.environ["QV_SCRIPTS"])
from ppm import read_ppm_pixels
_, _, a = read_ppm_pixels(sys.argv[1])
_, _, b = read_ppm_pixels(sys.argv[2])
x0, y0, w, h = map(int, sys.argv[3:7])
print(sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w) if max(abs(p - q) for p, q in zip(a(x, y), b(x, y))) > 40))
PY
}
# The instrument switch's checks: the keyboard shows in the frame in the guitar's place, and after
# the undo the guitar again, as it was drawn before the switch (the same slide, the same camera).
keyboard_shown() {
  steady keyboard
  switched=$(apart guitar keyboard)
  [ "$switched" -gt 5000 ] || fail "after View > Instrument > Keyboard the frame differs from the guitar's in $switched pixels only"
}
guitar_back() {
  local kept
  steady guitar_again
  read -r fx fy fw fh <<<"$(box_place 3)"
  kept=$(/usr/bin/python3 "$(dirname "$0")/wood_check.py" kept "$work/guitar.ppm" "$work/guitar_again.ppm" "$fx" "$fy" "$fw" "$fh") ||
    fail "after the undo of View > Instrument > Keyboard: ${kept#Failure: }"
  back=$(apart guitar guitar_again)
  [ "$back" -lt 1500 ] || fail "after the undo of View > Instrument > Keyboard the frame differs from the guitar's before in $back pixels"
  guitar_said="the keyboard differed from the guitar in $switched pixels; after its undo the frame differs in $back, $kept"
}
# The slide's card, drawn again at the save, pictures the guitar again.
card_back() {
  local sx sw card
  steady card_again
  read -r sx _ sw _ <<<"$(box_place 4)"
  card=$(/usr/bin/python3 "$(dirname "$0")/wood_check.py" card "$work/card_again.ppm" $((sx + sw / 2 - 30)) $(($(slide_row_y 1) - 20)) 60 40) ||
    fail "after the undo of View > Instrument > Keyboard and a save, slide 1's card: ${card#Failure: }"
  guitar_said+="; its card after the save: $card"
}
# camera_pose_only A B: the saves A and B differ in one scene file alone, in its camera's line and
# the line of the light that places itself by the camera.
camera_pose_only() {
  local changed
  changed=$(diff -rq "$work/$1" "$work/$2" | sed -n "s#^Files $work/$1/\(Geometry/[^ ]*\.xob\) and .* differ\$#\1#p")
  [ "$(diff -rq "$work/$1" "$work/$2" | wc -l)" = 1 ] && [ -n "$changed" ] || return 1
  ! diff "$work/$1/$changed" "$work/$2/$changed" | grep '^[<>]' | grep -qv '^[<>] *<camera \|^[<>] *<light .* autoposition="true" '
}
# What the save after the last redo holds: slide N's file, its notation's, an entry of the index.
redone_slide() { slide_file "$work/redone" "$1"; }
redone_notation() {
  local uuid
  uuid=$(xq "$(redone_slide "$1")" 'string(/slide/@refnotation)')
  echo "$work/redone/$(xq "$work/redone/index.xml" "string(/project/mediaentry[@uuid='$uuid']/@path)")"
}
redone_entries() { xq "$work/redone/index.xml" "count(/project/mediaentry[contains(@path, '$1')])"; }

# ---- On the Timeline, as the lesson opened ----
show_slides_column
to_slide 1                                  # a card
way="slide 1 (Title), its card, Timeline"
probe "${bar[@]}"
probe --next "${section[@]}"
next_slide
wait_until "slide 2 to be shown after Play > Next Slide" slide_selected 2
way="slide 2 (Audio), Play > Next Slide, Timeline"
probe "${bar[@]}"
side_column inspector
# A click on the first bar in the Timeline: its change box under the section's title.
read -r tx ty _ _ <<<"$(box_place 2)"
[ -n "$tx" ] || fail "the reopened lesson does not show the Timeline"
xdotool mousemove --window "$win" $((tx + 50)) $((ty + 230)) click 1
way="slide 2, a click on its first bar in the Timeline"
what="Inspector, the bar's Chord: Minor" probe "Inspector Change" "inspector(zientry,3) ...OK" inspector_choice 1
[ "$(xq "$(redone_slide 2)" 'string((//roman)[1]/@chord)')" = 1 ] ||
  fail "the chord chosen saved the first bar as chord $(xq "$(redone_slide 2)" 'string((//roman)[1]/@chord)'), not Minor (1)"
probe --next "${bar[@]}"
menu Left Left Down Return                  # Inspect > Slide
what="Inspector, the slide's Bpm: 100" probe "Inspector Change" "inspector(zientry,7) ...OK" inspector_choice 3
[ "$(xq "$(redone_slide 2)" 'string(/slide/@bpm)')" = 100 ] || fail "the tempo chosen saved the slide at $(xq "$(redone_slide 2)" 'string(/slide/@bpm)') BPM, not 100"
side_column slides
previous_slide
wait_until "slide 1 to be shown after Play > Previous Slide" slide_selected 1
way="slide 1, Play > Previous Slide, Timeline"
probe "${bar[@]}"

# ---- On the 3D frame ----
view_entry 13                               # View > Switch Work View
wait_until "the 3D frame in the work box" box_shown 3
way="slide 1, 3D frame"
what="the title typed into its cell" probe "Text Change" "textedit(change_text,0) ...OK" type_title "Scales in G"
[ "$(xq "$(redone_slide 1)" 'string(/slide/moviecanvas/moviecell[1]/@text)')" = "Scales in G" ] ||
  fail "the title typed saved as \"$(xq "$(redone_slide 1)" 'string(/slide/moviecanvas/moviecell[1]/@text)')\""
steady guitar
what="View > Instrument > Keyboard" on_done=keyboard_shown on_undone=guitar_back on_undone_saved=card_back known_fault_is=camera_pose_only \
  known_fault="the undo of an instrument switch on a reopened slide gives its camera back as the slide's keys put it when it showed (their values as the file rounds them), not as the lesson holds it" \
  probe "Instrument Change" "drawmode(instrument,keyboard) ...OK" menu Left Left Left Left Down Down Down Down Right Return
echo "$guitar_said"
what="Drop of a score" probe "Drop" "file(dragdrop,$score) ...OK" drop "$score"
[ "$(redone_entries Notation/Air)" = 1 ] || fail "the score dropped is not an entry of the saved lesson's index"
cells 1 3 4 5 6
next_slide
wait_until "slide 2 to be shown after Play > Next Slide" slide_selected 2
way="slide 2, Play > Next Slide, 3D frame"
what="Drop of a movie" probe "Drop" "file(dragdrop,$movie) ...OK" drop "$movie"
[ "$(redone_entries Movie/Clip)" = 2 ] || fail "the movie dropped is not a second entry of the saved lesson's index, beside the third slide's"
cells 7 8 9 10 2
side_column inspector
# The notation cell made last is selected: the Inspector shows its page, the key and the meter
# side by side in its first row.
what="Inspector, the notation's key: G Major" probe "Inspector Change" "inspector(zientry,1) ...OK" inspector_choice 0 62
[ "$(xq "$(redone_notation 2)" 'string(/notation/@keysignature)')" = 1 ] ||
  fail "the key chosen saved the notation with key signature $(xq "$(redone_notation 2)" 'string(/notation/@keysignature)'), not G major (1)"
what="Inspector, the notation's meter: 3 / 4" probe --next "Inspector Change" "inspector(zientry,2) ...OK" inspector_choice 0 136
[ "$(xq "$(redone_notation 2)" 'string(/notation/@timesignature)')" = 2 ] ||
  fail "the meter chosen saved the notation with time signature $(xq "$(redone_notation 2)" 'string(/notation/@timesignature)'), not 3/4 (2)"
side_column slides
to_slide 3                                  # a card
way="slide 3 (Movie), its card, 3D frame"
cells 0 11 12 13 14 15 16
quit_by_close_box
echo "on the reopened lesson of three slides, each command's undo saved it as before and its redo as after:"
printf '  %s\n' "${probed[@]}"

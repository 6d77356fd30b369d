# The steps the undo scripts share (sourced after frontend_lib.sh, lesson_lib.sh and slides_lib.sh,
# with $lessons the folder undo_lessons_fixture.sh made): each script starts the program on a copy of
# a lesson saved there once, and compares the lesson's files, saved before a step, after it, after
# its undo and after its redo.

# start_fixture_lesson NAME ANSWER...: the program started on a copy of the fixture's lesson NAME
# ($song), the answers its panels give after; the media the fixture made are in $work/media.
start_fixture_lesson() {
  [ -f "$lessons/$1/index.xml" ] || fail "the fixture made no lesson $1 in $lessons"
  cp -r "$lessons/$1" "$work/$1"
  cp -r "$lessons/media" "$work/media"
  song="$work/$1"
  shift
  answers=("$@")
  start "$song"
}
# start_on_the_timeline NAME ANSWER...: the program on a copy of the fixture's lesson NAME, the
# answers its panels give after, in a window of 1280 x 800 with the Slides column and the Timeline
# shown: where the probes start, as the lesson showed in the session that made it.
start_on_the_timeline() {
  start_fixture_lesson "$@"
  xdotool windowsize --sync "$win" 1280 800
  show_slides_column
  show_timeline
}
# show_timeline: the work view on the Timeline (View > Switch Work View unless it shows), as the
# probes' lesson showed when it was opened in the session that made it.
show_timeline() {
  box_shown 2 && return 0
  view_entry 13
  wait_until "the Timeline to show" box_shown 2
}

# snapshot (lesson_lib.sh) leaves out of the compare, besides, what the index keeps of the work box
# floating and of the entry the targets follow.
snapshot_view_attributes=(viewstates workfloatingbox targetmediaentryref targetforio)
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
# The lesson of three slides: a score and a movie to drop on it.
score="$work/media/Air.musicxml"
movie="$work/media/Clip.mov"
# drop FILE: FILE dragged from a file manager (qv_xdnd_drop) onto the window's middle.
drop() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  "$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$1" || fail "the window did not take the drop of $1"
}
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
  read -r cx cy ax ay <<<"$(page_places "$(slide_file "$song" 1)" 1)"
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

# report_probed: quits by the close box and lists what the script probed.
report_probed() {
  quit_by_close_box
  echo "on the reopened lesson, each command's undo saved it as before and its redo as after:"
  printf '  %s\n' "${probed[@]}"
}

#!/usr/bin/env bash
# What a teacher reads while making a slide, in the running program under Xvfb, on a slide set up
# through the set-up panel the session starts with (Title + Guitar). A click on the page's
# "Title" and a double click in its middle, then typing, replace the whole placeholder, and so do
# they in a new text cell's "Untitled" (Create > Cell > Text by a batch script): the saved slide
# (xmllint) reads "Waltz in Three" and "abc", where it read "TitWaltz in Threele" and
# "Untitledabc". The slide then goes by that name: File > Export >
# Image proposes "Slide 1 - Waltz in Three.png" (the slide's file once, "Slide00.png") and Export >
# Movie "Slide 1 - Waltz in Three.mov" (the lesson's name once). A model
# dropped as box.obj keeps that name on its lane (Help > Interface State > Slide Root), not the
# lesson's copy box.xob. Create > Keyframe of a kind that drives nothing (Music, chosen by a batch
# script) says why in one alert; it failed in the log alone. At File > Exit over unsaved changes,
# after "Are you sure you want to exit?", the save question names the lesson ("Song"), never a
# slide's file, and its Don't Save leaves without writing: the lesson's index keeps its bytes.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$(readlink -f "$3")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
here="$(cd "$(dirname "$0")" && pwd)"

printf 'xcommand( create, moviecell,text )\n' >"$work/text.txt"
printf 'xcommand( drawmode, geo_keyframe,music )\n' >"$work/music.txt"
model="$work/box.obj"
printf 'v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 2 3\nf 1 2 4\n' >"$model"
picture="$work/out/picture.png"
mkdir -p "$work/out"
# The reports of Help > Interface State are questions of one button: each takes an answer.
start_set_up_lesson "$work/text.txt" "$picture" cancel "$work/music.txt" ok yes "don't save"
slide=$(slide_file "$song" 1)
show_3d_frame
settle
shot page
frame=$(python3 "$here/slide_picture_check.py" frame "$work/page.ppm") || fail "no page in the shot: $frame"
read -r fx fy fw fh <<<"$frame"

# type_over I TEXT: a click away from every cell, a click that selects text cell I of the saved
# slide (its box read with xmllint) and a double click in its middle, TEXT typed, Escape; waits for
# the text's edit.
edits=0
type_over() {
  local box cx cy
  box=$(for a in tx0 ty0 tx1 ty1; do xq "$slide" "string(/slide/moviecanvas/moviecell[$1]/@$a)"; done | tr '\n' ' ')
  read -r cx cy <<<"$(python3 -c 'import sys; fx, fy, fw, fh = map(int, sys.argv[1:5]); x0, y0, x1, y1 = map(float, sys.argv[5:9])
print(round(fx + (x0 + x1) / 2 * fw), round(fy + (1 - (y0 + y1) / 2) * fh))' "$fx" "$fy" "$fw" "$fh" $box)"
  xdotool mousemove --window "$win" $((fx + fw - 4)) $((fy + fh / 3)) click 1
  settle
  xdotool mousemove --window "$win" "$cx" "$cy" click 1
  settle
  xdotool mousemove --window "$win" "$cx" "$cy" click --repeat 2 --delay 80 1
  settle
  xdotool type --delay 20 "$2"
  xdotool key Escape
  edits=$((edits + 1))
  await_times "textedit(change_text,0) ...OK" "$edits"
}
[ "$(xq "$slide" 'string(/slide/moviecanvas/moviecell[1]/@text)')" = Title ] || fail "the page's first cell is not the template's \"Title\""
type_over 1 "Waltz in Three"
menu Down Down Down Down Down Down Down Down Down Right Return   # File > Batch > Run Batch Script...
await "batch(open,0) ...OK"
save_by_menu
new=$(xq "$slide" 'count(/slide/moviecanvas/moviecell)')
[ "$(xq "$slide" "string(/slide/moviecanvas/moviecell[$new]/@text)")" = Untitled ] || fail "the new cell does not read \"Untitled\""
type_over "$new" abc
save_by_menu
title=$(xq "$slide" 'string(/slide/moviecanvas/moviecell[1]/@text)')
typed=$(xq "$slide" "string(/slide/moviecanvas/moviecell[$new]/@text)")
[ "$title" = "Waltz in Three" ] || fail "typed over \"Title\" after a double click in its middle, the title reads \"$title\""
[ "$typed" = abc ] || fail "typed over \"Untitled\" after a double click in its middle, the cell reads \"$typed\""
settle
shot typed

menu Down Down Down Down Down Down Down Down Right Down Down Down Return   # File > Export > Image...
await_start "file(export,image) ..."
proposed=$(grep -a '^panel in ' "$log" | grep -a ' proposing ' | tail -n 1 | sed 's/.* proposing "\(.*\)"$/\1/')
[ "$proposed" = "Slide 1 - Waltz in Three.png" ] || fail "Export > Image proposes \"$proposed\", not \"Slide 1 - Waltz in Three.png\""
menu Down Down Down Down Down Down Down Down Right Down Down Down Down Down Return   # File > Export > Movie..., cancelled
await "exportmovie(movie) ...Canceled"
proposed=$(grep -a '^panel in ' "$log" | grep -a ' proposing ' | tail -n 1 | sed 's/.* proposing "\(.*\)"$/\1/')
[ "$proposed" = "Slide 1 - Waltz in Three.mov" ] || fail "Export > Movie proposes \"$proposed\", not \"Slide 1 - Waltz in Three.mov\""

menu Down Down Down Down Down Down Down Down Down Right Return   # the batch choosing the Music keyframe
await_times "batch(open,0) ...OK" 2
alerts=$(grep -ac '^alert ' "$log" || true)
menu Right Right Up Return   # Create > Keyframe
await "trackedit(trackedit_keyframe,0.0) ...Failed"
[ "$(grep -ac '^alert ' "$log" || true)" = $((alerts + 1)) ] || fail "Create > Keyframe failed without one alert to say why"
grep -a '^alert ' "$log" | tail -n 1 | grep -qF "No Music keyframe can be made here: " ||
  fail "the keyframe's alert does not say why: $(grep -a '^alert ' "$log" | tail -n 1)"

read -r bx by bw bh <<<"$(box_place 3)"
eval "$(xdotool getwindowgeometry --shell "$win")"
"$dropper" "$win" $((X + bx + bw / 2)) $((Y + by + bh / 2)) "$model" || fail "the window did not take the drop"
await "file(dragdrop,$model) ...OK"
before=$(grep -cF -- 'question "Slide Root" "' "$log" || true)
menu Left Up Right Down Down Down Down Down Return   # Help > Interface State > Slide Root
wait_until "Help > Interface State > Slide Root to show its report" \
  eval '[ "$(grep -cF -- "question \"Slide Root\" \"" "$log" || true)" -gt "$before" ]'
lanes=$(awk 'index($0, "question \"Slide Root\" \"") == 1 { on = 1; text = "" } on && /^Lane\[/ { sub(/^[^=]*= /, ""); text = text $0 "|" }
             on && / -> [A-Za-z]*$/ { on = 0; last = text } END { print last }' "$log")
grep -q '|box\.obj[ ,|]\||box\.obj$\|^box\.obj' <<<"$lanes" || fail "the dropped model's lane is not named box.obj: $lanes"
grep -q 'box\.xob' <<<"$lanes" && fail "a lane is named after the lesson's copy: $lanes"

# File > Exit over the drop, not saved: the save question names the lesson; Don't Save writes nothing.
index_sum=$(md5sum <"$song/index.xml")
menu Down Down Down Down Down Down Down Down Down Down Down Down Return   # File > Exit
wait_until "the program to end after Don't Save" program_ended "$pid"
grep -aF 'question "Exit" "Are you sure you want to exit?"' "$log" >/dev/null || fail "Exit did not ask \"Are you sure you want to exit?\""
question=$(grep -a '^question "Document Changed" ' "$log" | tail -n 1)
[ "$question" = "question \"Document Changed\" \"Do you want to save the changes you made in the document \"Song\"?\" [Save, Don't Save, Cancel] -> don't save" ] ||
  fail "the save question at Exit reads: $question"
[ "$(md5sum <"$song/index.xml")" = "$index_sum" ] || fail "Don't Save wrote the lesson's index"
pid=""
echo "typed over \"Title\" and \"Untitled\": \"$title\", \"$typed\"; Export > Image proposed \"$proposed\"; the model's lane reads ${lanes//|/ }; the Music keyframe said why; Exit asked to save \"Song\" and Don't Save wrote nothing"

#!/usr/bin/env bash
# Each slide's 3D frame draws what that slide's scene holds, under Xvfb at 1280 x 800: a Title +
# Guitar lesson made by the set-up panel's Choose, its 3D frame the work view.
#
# Two slides made by Create > Slide show the guitar their first slide shows, the one model every
# slide showing it shares: the blue-grey dot notes the model keeps hidden until a note lights
# them, which a copy of the guitar of the new slide's own showed at every fret across its neck,
# are no more on either than on the first slide (pixels of the 3D frame counted in steady
# screenshots). On the third slide the set-up panel (View > Slide Panel) chooses the models'
# second guitar: the slide file names it, while the first slide's file keeps its model and its
# frame, shown again, its guitar as first drawn (wood_check.py). The first slide shown by its card,
# View > Instrument > Keyboard and Edit > Undo give it its own guitar back: its saved scene file is
# the one saved before (cmp), its frame as before the switch. Edit > Undo then, on the first slide,
# undoes the third slide's set-up, which it shows, and gives it its model back.
#
# The third slide duplicated (its row in the Slides column clicked, Edit > Duplicate): the view
# enters the copy on its 3D frame, and "," held lights the note's string on the copy's guitar (blue
# pixels by the guitar counted), where the copy held a guitar of its own that nothing lit and the
# view came up on the Timeline without its scene; the copy set up with the second guitar leaves the
# third slide its model (the slide files), and the undo gives the copy its own back.
#
# Then back on the first slide (Play > First Slide), File > Add
# File... of a Wavefront OBJ cube whose material library says "Kd 1 0 0": the cube becomes the
# slide's scene (Help > Interface State > Targets: "Slide GEOMETRY" names it) and the frame's
# centre, where the camera looks and the cube lies centred, is red in a screenshot; it drew the
# slide's old guitar there, its wood and the page's grey. Then a blue cube ("Kd 0 0 1") dragged from
# a file manager (qv_xdnd_drop) and dropped on the frame takes the cube's place: the slide's scene
# is it and the frame's centre is blue. Then quits by the close box.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
dropper=$(readlink -f "$3")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/slides_lib.sh"

mkdir -p "$work/media"
dropped="$work/media/Blue.obj"
# cube NAME KD: $work/media/NAME.obj, eight corners and six quads wound outwards, one group with
# its library's material of that diffuse colour.
cube() {
  {
    echo "mtllib $1.mtl"
    for i in 0 1 2 3 4 5 6 7; do echo "v $((i & 1)) $(((i >> 1) & 1)) $(((i >> 2) & 1))"; done
    echo "g cube"
    echo "usemtl face"
    printf 'f 1 3 4 2\nf 5 6 8 7\nf 1 2 6 5\nf 3 7 8 4\nf 1 5 7 3\nf 2 4 8 6\n'
  } >"$work/media/$1.obj"
  printf 'newmtl face\nKd %s\nKa 0 0 0\n' "$2" >"$work/media/$1.mtl"
}
cube Cube "1 0 0"
cube Blue "0 0 1"

song="$work/Lesson.lesson"
answers=("$song" "$work/media/Cube.obj")
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
choose_in_setup_panel
await "file(save,0) ...OK"
await_saves_written
show_3d_frame

# dots NAME [left]: how many pixels of the 3D frame in the shot NAME are the dot notes' blue-grey
# (blue well over red and green); the page, the wood, the strings, the staves and the chord diagram
# hold none. With "left", of the frame's left half only, where the guitar stands: the chord diagram
# in the right half marks its open strings in colours, a lit note too.
dots() {
  python3 - "$work/$1.ppm" "$(dirname "$0")" "${2:-whole}" $(box_place 3) <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from ppm import read_ppm_pixels
w, h, px = read_ppm_pixels(sys.argv[1])
x0, y0, bw, bh = map(int, sys.argv[4:8])
if sys.argv[3] == "left":
    bw //= 2
n = 0
for y in range(y0, y0 + bh):
    for x in range(x0, x0 + bw):
        r, g, b = px(x, y)
        n += b > r + 40 and b > g + 10 and b > 90
print(n)
PY
}
model() { xq "$(slide_file "$song" "$1")" "string(/*/@instrmodel)"; }
steady first
first=$(dots first)
first_model=$(model 1)
for n in 2 3; do
  menu Right Right Return   # Create > Slide
  await_times "create(slide,0) ...OK" $((n - 1))
  steady "new-$n"
  count=$(dots "new-$n")
  # The frame's blue axis line and the grid's pixels blending with it vary by a few tens of pixels
  # (beside the centred body the line shows where the first slide's subtitle covers it); the dot
  # notes of a guitar of its own, at every fret across the neck, are hundreds.
  [ "$count" -le $((first + 30)) ] ||
    fail "slide $n's frame holds $count blue-grey pixels, its first slide $first: a guitar of its own, its hidden dot notes shown"
  echo "slide $n: $count blue-grey pixels in the frame, the first slide $first"
done

# set_up_other_guitar N OTHER: slide N, the one shown, set up with another guitar (View > Slide
# Panel, the models' second picture, Choose): its file names the model chosen, slide OTHER's keeps
# $first_model; Edit > Undo (undo_set_up N OTHER) gives slide N its model back.
set_up_other_guitar() {
  local saves
  saves=$(grep -cxF "file(save,0) ...OK" "$log" || true)
  view_entry 1              # View > Slide Panel
  wait_until "View > Slide Panel to show the set-up panel" box_shown 9
  settle
  press_setup_panel 208 430 # the models' second picture
  settle
  choose_in_setup_panel
  wait_until "Choose to save the lesson" log_has_times "file(save,0) ...OK" $((saves + 1))
  await_saves_written
  wait_until "the set-up panel to close after its Choose" box_hidden 9
  chosen=$(model "$1")
  [ "$chosen" != "$first_model" ] || fail "Choose with the second guitar picked left slide $1 its model $first_model"
  [ "$(model "$2")" = "$first_model" ] || fail "slide $1's set-up to model $chosen gave slide $2 model $(model "$2"), not its own $first_model"
}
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
undo_set_up() {
  undo_step "Choose Template"
  save_by_menu
  [ "$(model "$1")" = "$first_model" ] || fail "the undo of slide $1's set-up left it model $(model "$1"), not $first_model"
  echo "slide $1 set up with model $chosen, slide $2 kept $first_model; the undo gave slide $1 $(model "$1") back"
}
# The third slide set up with another guitar: its own, the first slide's stays. The Slides column
# shows first: its View entry is an undo step of its own.
show_slides_column
set_up_other_guitar 3 1

# ---- View > Instrument > Keyboard on the first slide and its undo, the third of another guitar ----
# Slide 1 shown by its card, saved, its scene file kept; View > Instrument > Keyboard, Edit > Undo and
# File > Save: the scene file and the picture file are byte for byte those saved before (cmp), its
# guitar as it was, model, wood, colour and camera (the undo built the program's latest guitar, the
# third slide's, in its place, and the card kept the first), and the frame is as before the switch
# (wood_check.py kept).
# Then Edit > Undo, with slide 1 shown, undoes the third slide's set-up and shows the third slide
# (the switch to slide 1 was undone instead, leaving the third slide the target while slide 1 showed).
to_slide 1
save_by_menu
scene=$(scene_file "$song" 1)
cp "$scene" "$work/scene-1.xob"
steady first-shown
picture=$(slide_file "$song" 1)
picture=${picture%.*}.xim
cp "$picture" "$work/picture-1.xim" || fail "slide 1 was saved without its picture"
menu Left Left Left Left Down Down Down Down Right Return   # View > Instrument > Keyboard
await "drawmode(instrument,keyboard) ...OK"
undo_step "Instrument Change"
save_by_menu
cmp "$work/scene-1.xob" "$scene" >&2 || fail "slide 1's scene file after View > Instrument > Keyboard and its undo differs from the one saved before"
steady first-undone
cmp "$work/picture-1.xim" "$picture" >&2 || fail "slide 1's picture file after View > Instrument > Keyboard and its undo differs from the one saved before"
read -r fx fy fw fh <<<"$(box_place 3)"
kept=$(/usr/bin/python3 "$(dirname "$0")/wood_check.py" kept "$work/first-shown.ppm" "$work/first-undone.ppm" "$fx" "$fy" "$fw" "$fh") ||
  fail "slide 1 after View > Instrument > Keyboard and its undo: ${kept#Failure: }"
echo "slide 1's scene file the same after the keyboard and its undo, its frame: $kept"
undo_set_up 3 1
wait_until "the undo of its set-up to show slide 3" slide_selected 3

# The third slide duplicated: a click on its row in the Slides column names it, Edit > Duplicate
# (Ctrl+D) copies it, and the view enters the copy, its 3D frame showing the shared guitar. While
# "," is held (View > "Computer Keys Play the Instrument" is on from the start)
# the note lights its string on that guitar, blue pixels the frame did not hold: the copy held a
# guitar of its own that nothing lit, and the view entered it on the Timeline with no scene at all.
# Then the copy set up with another guitar leaves the third slide its own, and the undo gives the
# copy its model back; the Slides column hidden again.
show_slides_column
to_slide 3
xdotool key --window "$win" ctrl+d
await "duplicate() ...OK"
wait_until "the duplicate in the Slides column" slide_selected 4
wait_until "the 3D frame to show the duplicate" box_shown 3
steady duplicate
unlit=$(dots duplicate left)
lit_on_duplicate() {
  settle
  shot lit
  reading="$(dots lit left) blue pixels by the guitar, $unlit before the note"
  [ "${reading%% *}" -gt $((unlit + 40)) ]
}
xdotool keydown comma
wait_until "the note held to light its string on the duplicate's guitar" lit_on_duplicate
xdotool keyup comma
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/lit.ppm" "$QV_KEEP_SHOT"
echo "the duplicate's guitar lit the note held: $reading"
set_up_other_guitar 4 3
undo_set_up 4 3
view_entry 16   # View > Hide Slides/Inspector View: the frame as the first slide was first drawn in
wait_until "the Slides column to hide" box_hidden 4

menu Right Right Right Right Right Home Down Down Down Down Down Down Down Down Return   # Play > First Slide
await "playback(goto_slide_first,0.0) ...OK"
show_3d_frame
steady first-again
read -r fx fy fw fh <<<"$(box_place 3)"
kept=$(/usr/bin/python3 "$(dirname "$0")/wood_check.py" kept "$work/first.ppm" "$work/first-again.ppm" "$fx" "$fy" "$fw" "$fh") ||
  fail "the first slide after the third's set-up and its undo: ${kept#Failure: }"
echo "the first slide shown again: $kept"
menu Down Down Down Down Down Down Return   # File > Add File...
await "file(add,file) ...OK"
grep -q '^alert ' "$log" && fail "adding the model raised an alert"

scene=$(targets_value "Slide GEOMETRY")
[ "$scene" = "Cube" ] || fail "the slide's scene is \"$scene\", not the added model"

# check CHANNEL: the 13 x 13 pixels about the 3D frame's centre (its place as the program reports
# it) are of that channel (0 red, 2 blue): the cube's lit faces in its diffuse colour.
check() {
  python3 - "$work/frame.ppm" "$(dirname "$0")" "$1" $(box_place 3) <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from ppm import read_ppm_pixels
w, h, px = read_ppm_pixels(sys.argv[1])
k = int(sys.argv[3])
x, y, bw, bh = map(int, sys.argv[4:8])
cx, cy = x + bw // 2, y + bh // 2
tinted = lambda c: c[k] > 90 and all(c[k] > 2 * c[j] + 30 for j in range(3) if j != k)
near = [(u, v) for v in range(cy - 6, cy + 7) for u in range(cx - 6, cx + 7)]
n = sum(1 for (u, v) in near if tinted(px(u, v)))
print("centre (%d, %d) is %s; %d of %d pixels about it %s" % (cx, cy, px(cx, cy), n, len(near), "red" if k == 0 else "blue"))
sys.exit(0 if n == len(near) else 1)
PY
}
cube_shows() {
  settle
  shot "frame-$1"
  cp "$work/frame-$1.ppm" "$work/frame.ppm"
  reading=$(check "$1")
}
wait_until "the added cube red at the 3D frame's centre" cube_shows 0
added=$reading

read -r fx fy fw fh <<<"$(box_place 3)"
eval "$(xdotool getwindowgeometry --shell "$win")"
"$dropper" "$win" $((X + fx + fw / 2)) $((Y + fy + fh / 2)) "$dropped" || fail "the window did not take the drop"
await "file(dragdrop,$dropped) ...OK"
scene=$(targets_value "Slide GEOMETRY")
[ "$scene" = "Blue" ] || fail "after the drop the slide's scene is \"$scene\", not the dropped model"
wait_until "the dropped cube blue at the 3D frame's centre" cube_shows 2
dropped_seen=$reading
quit_by_close_box
echo "the added model is the slide's scene and the 3D frame draws it ($added); so is the dropped one ($dropped_seen)"

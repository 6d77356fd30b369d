#!/usr/bin/env bash
# Each slide's 3D frame draws what that slide's scene holds, under Xvfb at 1280 x 800: a Title +
# Guitar lesson made by the set-up panel's Choose, its 3D frame the work view.
#
# A slide made by Create > Slide, then back on the first slide (Play > First Slide), File > Add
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

own_home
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

answers=("$work/Lesson.lesson" "$work/media/Cube.obj")
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
choose_in_setup_panel
await "file(save,0) ...OK"
show_3d_frame

menu Right Right Return   # Create > Slide
await "create(slide,0) ...OK"
menu Right Right Right Right Right Home Down Down Down Down Down Down Down Down Return   # Play > First Slide
await "playback(goto_slide_first,0.0) ...OK"
show_3d_frame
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

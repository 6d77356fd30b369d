#!/usr/bin/env bash
# File > Add File... of a Wavefront OBJ model under Xvfb, the panels answered by a script
# (QUIRABELLE_PANEL_SCRIPT): a cube whose material library says "Kd 1 0 0" is read without an
# alert, becomes the start-up slide's geometry medium (kept in the lesson as "Geometry/Cube.xob") and
# shows in the slide's 3D frame: the frame's centre, where the camera looks and the cube lies
# centred, is red in a screenshot. A second model with a letter among a vertex's numbers is refused
# with an alert naming the file and its line, and the slide keeps the cube. Then quits by the close
# box.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

mkdir -p "$work/media"
model="$work/media/Cube.obj"
# Eight corners and six quads wound outwards, one group with the library's red material.
{
  echo "mtllib Cube.mtl"
  for i in 0 1 2 3 4 5 6 7; do echo "v $((i & 1)) $(((i >> 1) & 1)) $(((i >> 2) & 1))"; done
  echo "g cube"
  echo "usemtl red"
  printf 'f 1 3 4 2\nf 5 6 8 7\nf 1 2 6 5\nf 3 7 8 4\nf 1 5 7 3\nf 2 4 8 6\n'
} >"$model"
printf 'newmtl red\nKd 1 0 0\nKa 0 0 0\n' >"$work/media/Cube.mtl"
printf 'v 0 0 0\nv 1 x 0\nv 0 1 0\nf 1 2 3\n' >"$work/media/Broken.obj"
song="$work/Song.lesson"

answers=("$song" "$model" "$work/media/Broken.obj")
start
menu Down Down Down Down Down Down Return   # File > Add File... (it first asks where to save the project)
await "file(add,file) ...OK"
grep -q '^alert ' "$log" && fail "adding the model raised an alert"
[ -s "$song/Geometry/Cube.xob" ] || fail "the model was not kept in the lesson as a scene: $(ls -R "$song")"

# await_frame runs in this shell, not in a $(...): the work-view switch it may make settles, and
# its count of answers must stay this shell's.
await_frame "$win" >"$work/frame" || fail "the slide's view does not show its 3D frame: $(<"$work/frame")"
frame=$(<"$work/frame")
framex=${frame##*at x=}
# QV_KEEP_SHOT=<file.png> keeps the last screenshot.
shot() {
  xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$work/shot.ppm"
  [ -z "${QV_KEEP_SHOT:-}" ] || convert "$work/shot.ppm" "$QV_KEEP_SHOT"
}
# check: the pixels about the frame's centre (on the window's middle row, the column frame_row
# found) are red: the cube's lit faces in its diffuse colour.
check() {
  python3 - "$work/shot.ppm" "$framex" "$(dirname "$0")" <<'PY'
import sys
sys.path.insert(0, sys.argv[3])
from ppm import read_ppm_pixels
w, h, px = read_ppm_pixels(sys.argv[1])
cx, cy = int(sys.argv[2]), h // 2
red = lambda c: c[0] > 90 and c[0] > 2 * c[1] + 30 and c[0] > 2 * c[2] + 30
near = [(x, y) for y in range(cy - 6, cy + 7) for x in range(cx - 6, cx + 7)]
reds = sum(1 for (x, y) in near if red(px(x, y)))
print("centre (%d, %d) is %s; %d of %d pixels about it red" % (cx, cy, px(cx, cy), reds, len(near)))
sys.exit(0 if reds == len(near) else 1)
PY
}
# The added model's mesh may reach the frame some frames after the frame first shows.
reading=""
cube_shows() {
  shot
  reading=$(check)
}
wait_until "the cube red at the frame's centre" cube_shows
check >/dev/null || fail "the cube does not show red at the frame's centre: $reading"

menu Down Down Down Down Down Down Return   # File > Add File... of the broken model
await "file(add,file) ...Failed"
grep -qF "The OBJ file \"$work/media/Broken.obj\" cannot be read, line 2" "$log" || fail "the broken model was not refused with an alert naming it"
grep -q '^alert .*Broken.obj' "$log" || fail "the refusal was not shown as an alert"
settle                                      # a frame drawn after the refusal
shot
check >/dev/null || fail "after the refused model the frame no longer shows the cube"
quit_by_close_box

echo "the model was added without an alert and the frame shows it red ($reading); the broken model was refused with an alert naming it"

#!/usr/bin/env bash
# Point items of a scene in the running program under Xvfb. Opens tests/linux/data/Point.lesson
# (made by data/make_point_lesson.sh): its scene holds one red point at the origin, where the camera
# looks, so the point projects to the frame's centre. The frame must show a red dot of 6 × 6 pixels
# there (twice the point screen size of 3) and nothing red elsewhere. A click on the dot picks the
# point by its pick colour: then the dot is white, the selection colour, with its cross of lines
# reaching 5 units each way along x and y. Then quits by the close box.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

lesson="$work/Point.lesson"
cp -r "$(dirname "$0")/data/Point.lesson" "$lesson"
answers=()
start "$lesson"
await "file(open,$lesson) ...OK"
# await_frame runs in this shell, not in a $(...): the work-view switch it may make settles, and
# its count of answers must stay this shell's.
await_frame "$win" >"$work/frame" || fail "the lesson's view does not show its 3D frame: $(<"$work/frame")"
frame=$(<"$work/frame")
# The frame's centre column, from the row frame_row walked (the work box lies between the switch
# bar's column and the Inspector's, so it is not the window's middle).
framex=${frame##*at x=}

# check red|selected: reads the screenshot; prints the reading, status 0 when it is as asked. Also
# prints "centre X Y" (window pixels of the dot's middle, or of the frame's centre) on its last line.
check() {
  python3 - "$work/shot.ppm" "$1" "$framex" "$(dirname "$0")" <<'PY'
import sys
sys.path.insert(0, sys.argv[4])
from ppm import read_ppm_pixels
w, h, px = read_ppm_pixels(sys.argv[1])
rim = (51, 51, 51)
cx, cy = int(sys.argv[3]), h // 2
left, right, top, bottom = cx, cx, cy, cy
while left > 0 and px(left - 1, cy) != rim: left -= 1
while right < w - 1 and px(right + 1, cy) != rim: right += 1
while top > 0 and px(cx, top - 1) != rim: top -= 1
while bottom < h - 1 and px(cx, bottom + 1) != rim: bottom += 1
# The camera looks at the origin: the point projects to the frame's centre, between its left and
# right rims and (the frame being centred in the work box's height) on the window's middle row. Its
# top rim is not walked to: the vignette's darkening passes through the rim's grey on the way.
fx, fy = (left + right) // 2, cy
red = lambda c: c[0] > 180 and c[1] < 70 and c[2] < 70
white = lambda c: min(c) > 200
near = [(x, y) for y in range(fy - 12, fy + 13) for x in range(fx - 12, fx + 13)]
reds = [(x, y) for (x, y) in near if red(px(x, y))]
whites = [(x, y) for (x, y) in near if white(px(x, y))]
box = lambda s: (max(x for x, _ in s) - min(x for x, _ in s) + 1, max(y for _, y in s) - min(y for _, y in s) + 1) if s else (0, 0)
framered = [(x, y) for y in range(top + 2, bottom - 1) for x in range(left + 2, right - 1) if red(px(x, y))]
allred = len(framered)
# The cross: white pixels on the row and column of the white dot's middle (of the white
# pixels about the centre: the column and the row that hold most of them) well beyond the dot.
count = lambda key: max(set(key(p) for p in whites), key=lambda k: sum(1 for p in whites if key(p) == k))
wx = count(lambda p: p[0]) if whites else fx
wy = count(lambda p: p[1]) if whites else fy
arm = max(8, (bottom - top) // 20)
cross = all(any(white(px(wx + sx * arm + d, wy + sy * arm + e)) for d in (-1, 0, 1) for e in (-1, 0, 1))
            for sx, sy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
print("frame %d..%d x %d..%d, centre (%d, %d): red %d (box %dx%d, %d in the frame from %s), white %d (box %dx%d), cross %s"
      % (left, right, top, bottom, fx, fy, len(reds), box(reds)[0], box(reds)[1], allred, min(framered, default=None),
         len(whites), box(whites)[0], box(whites)[1], cross))
if sys.argv[2] == "red":
    ok = len(reds) == 36 and box(reds) == (6, 6) and allred == 36 and not cross
else:
    ok = not reds and cross and all(white(px(wx + d, wy + e)) for d in (-1, 0, 1) for e in (-1, 0, 1))
# Where to click: the middle of the red dot when there is one.
tx, ty = ((min(x for x, _ in reds) + max(x for x, _ in reds)) // 2, (min(y for _, y in reds) + max(y for _, y in reds)) // 2) if reds else (fx, fy)
print("centre %d %d" % (tx, ty))
sys.exit(0 if ok else 1)
PY
}
shot() { xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$work/shot.ppm"; }

# point_shows red|selected: a fresh shot reads as asked (the reading in $reading).
reading=""
point_shows() {
  shot
  reading=$(check "$1")
}
wait_until "the point as a red dot of 6 x 6 pixels at the frame's centre" point_shows red
check red >/dev/null || fail "the point is not a red dot of 6 x 6 pixels at the frame's centre: $reading"
echo "the point: ${reading%%$'\n'centre*}"
read -r _ x y < <(printf '%s\n' "$reading" | tail -n 1)

# A click on the dot selects the point; the view draws it again in the selection colour.
xdotool mousemove --window "$win" "$x" "$y" click 1
wait_until "the picked point drawn white with its cross" point_shows selected
check selected >/dev/null || fail "after a click on it the point is not white with its cross: $reading"
echo "the picked point: ${reading%%$'\n'centre*}"
quit_by_close_box

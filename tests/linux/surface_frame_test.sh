#!/usr/bin/env bash
# Opens a lesson (named on the command line) whose slide's scene holds one bicubic 4 × 4 surface in
# the plane z = 0 facing the camera, in the scene's Green material, under Xvfb. Once the frame
# shows, a screenshot's pixel at the surface's projected centre (the frame's centre: the camera
# looks at the origin) must be lit green, and a pixel beside the surface, between it and the frame's
# edge, the background: a neutral grey, as the frame's left edge shows on the same row. Then quits by the close box.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

lesson="$work/Surface.lesson"
cp -r "$(dirname "$0")/data/Surface.lesson" "$lesson"
answers=()
start "$lesson"
await "file(open,$lesson) ...OK"
# await_frame runs in this shell, not in a $(...): the work-view switch it may make settles, and
# its count of answers must stay this shell's.
await_frame "$win" >"$work/frame" || fail "the lesson's view does not show its 3D frame: $(<"$work/frame")"
frame=$(<"$work/frame")
# Reads the frame's centre, a pixel beside the surface and the frame's corner off the screenshot.
check() {
  python3 - "$work/shot.ppm" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
# The header's fields, past any comment line that the converter writes.
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace(): pos += 1
    if data[pos:pos + 1] == b"#":
        pos = data.index(b"\n", pos)
        continue
    end = pos
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[pos:end])
    pos = end
w, h = int(fields[1]), int(fields[2])
pixels = data[len(data) - 3 * w * h:]
px = lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])
# The frame: the rows and columns of the centre that are not the rim grey (51, 51, 51).
cx, cy = w // 2, h // 2
left = cx
while left > 0 and px(left - 1, cy) != (51, 51, 51): left -= 1
right = cx
while right < w - 1 and px(right + 1, cy) != (51, 51, 51): right += 1
top = cy
while top > 0 and px(cx, top - 1) != (51, 51, 51): top -= 1
centre = px(cx, cy)
beside = px((left + right) // 2 + (right - left) * 7 // 16, cy)
# The page's grey shading varies across the frame: beside the surface a neutral grey is background.
corner = px(left + 3, cy)
r, g, b = centre
lit = g > 60 and g > r + 40 and g > b + 40
print("centre %s, beside %s, frame edge %s" % (centre, beside, corner))
sys.exit(0 if lit and max(beside) - min(beside) <= 2 and max(corner) - min(corner) <= 2 else 1)
PY
}
# The surface's mesh may reach the frame some frames after the frame first shows.
reading=""
surface_shows() {
  xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$work/shot.ppm"
  reading=$(check)
}
wait_until "the surface drawn lit green at the frame's centre with the background beside it" surface_shows
check >/dev/null || fail "the surface is not drawn lit green at the frame's centre with the background beside it: $reading"
quit_by_close_box
echo "the surface: $reading"

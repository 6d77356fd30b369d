#!/usr/bin/env bash
# Opens a lesson (named on the command line) whose slide's scene holds one red cubic across the
# frame, under Xvfb, takes a screenshot of the view once the frame shows and checks with
# curve_frame_check.py that the curve is drawn where its projection lies: the columns at a quarter,
# half and three quarters of its span have a red pixel within 3 pixels of the projected height and
# none elsewhere. Then quits by the close box.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

lesson="$work/Curve.lesson"
cp -r "$(dirname "$0")/data/Curve.lesson" "$lesson"
answers=()
start "$lesson"
await "file(open,$lesson) ...OK"
# The scene shows in the work box's 3D frame.
frame=$(await_frame "$win") || fail "the lesson's view does not show its 3D frame: $frame"
# The screenshot is of a frame drawn after the open and all that came before.
settle
xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$work/shot.ppm"
[ -n "${QV_KEEP_SHOT:-}" ] && cp "$work/shot.ppm" "$QV_KEEP_SHOT"
reading=$(python3 "$(dirname "$0")/curve_frame_check.py" "$work/shot.ppm" "$lesson/Geometry/Scene.xob") ||
  fail "${reading#Failure: }"
quit_by_close_box
echo "the curve lies on its projection: $reading"

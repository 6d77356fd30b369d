#!/usr/bin/env bash
# The cells' frame meshes in their own shapes, in the running program under Xvfb: the lesson
# tests/linux/data/FrameMeshes.lesson, opened from the command line, has a flat green page and two
# picture cells without a picture, a Rectangle cell (left) and a Round Rectangle cell (right), both
# filled with a Radial Gradient from white at their centre to black. Each cell's centre pixel is
# near white and the pixels toward its edge darker; the Round Rectangle's very corner shows the
# page's green, which the Rectangle's fill covers. (Before the cells' meshes were made with the
# page's layout, neither cell showed a fill.) The window is read with xwd and ImageMagick, and
# frame_meshes_check.py finds the frame and the cells in it.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

checker="$(dirname "$0")/frame_meshes_check.py"

answers=()
start "$work/Scales.lesson"
# await_frame runs in this shell, not in a $(...): the work-view switch it may make settles, and
# its count of answers must stay this shell's.
await_frame "$win" >"$work/frame" || fail "the lesson's view does not show its 3D frame: $(<"$work/frame")"
frame=$(<"$work/frame")
# The cells' meshes may reach the frame some frames after the frame first shows.
reading=""
cells_filled() {
  xwd -silent -id "$win" | convert xwd:- "$work/frame.ppm"
  reading=$(/usr/bin/python3 "$checker" "$work/frame.ppm")
}
wait_until "the cells' fills as their radial gradients in their own shapes" cells_filled
[ -n "${QV_KEEP_SHOT:-}" ] && cp "$work/frame.ppm" "$QV_KEEP_SHOT"
/usr/bin/python3 "$checker" "$work/frame.ppm" >/dev/null ||
  fail "the cells' fills are not their radial gradients in their own shapes: $reading"
quit_by_close_box
echo "cells: $reading"

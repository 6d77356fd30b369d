#!/usr/bin/env bash
# A material's preview in the running program under Xvfb: the lesson tests/linux/data/MeshFrame.lesson
# (its scene holds a cube whose scene material is Red), opened from the command line, shown by
# View > "Nodes or Objects". The material node's preview square is the material's own picture, a lit
# red sphere on the preview's grey (64, 64, 64), not the black square of a material without one.
# The window is read with xwd and ImageMagick, and material_preview_check.py finds the square.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

checker="$(dirname "$0")/material_preview_check.py"

answers=()
start "$work/Scales.lesson"
frame=$(await_frame "$win") || fail "the lesson's view does not show its 3D frame: $frame"
# View is the fourth menu from the right (Left wraps round from File and never opens a submenu, as
# Right does on an item that has one); moving highlights a menu's first item, and "Nodes or
# Objects" is the fourteenth of View's.
menu Left Left Left Left Down Down Down Down Down Down Down Down Down Down Down Down Down Return
await 'drawmode(geo_drawmode,nodes) ...OK'
# The preview is drawn over the frames after the view changes: the window is read again until the
# check finds it, within wait_until's bound.
reading=""
preview_shows() {
  xwd -silent -id "$win" | convert xwd:- "$work/nodes.ppm"
  reading=$(/usr/bin/python3 "$checker" "$work/nodes.ppm")
}
wait_until "the material node's preview of a red sphere on grey" preview_shows
[ -n "${QV_KEEP_SHOT:-}" ] && cp "$work/nodes.ppm" "$QV_KEEP_SHOT"
/usr/bin/python3 "$checker" "$work/nodes.ppm" >/dev/null ||
  fail "the node view shows no material preview of a red sphere on grey: $reading"
quit_by_close_box
echo "node view: $reading"

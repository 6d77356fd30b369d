#!/usr/bin/env bash
# Cell kinds in the real program under Xvfb: a new lesson's title slide shows its title cell's
# text; Create > Cell > "Key Table" adds a C major key table and Create > Cell > "Pointer" a red
# arrow. A screenshot of the window is read by cell_kinds_check.py: the title's text pixels
# inside the title cell, the key table's header band in the Major role's light blue and its chord
# row in the Tonic In white (both at the table's alpha 0.75) parted by dark lines, and the
# pointer's red ring. Then Create > Cell > "Rectangle" and "Ellipse" each show their fill in their
# shape (a rectangle once drew nothing). Last Create > Cell > "Intervals Table": its header's text
# lies whole in its violet band. The screenshot is kept when QV_KEEP_SHOT names a file.
# Quits by the close box.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

answers=()
start
# The page shows in the work box's 3D frame (the work box opens on the timeline).
frame=$(await_frame "$win") || fail "the new lesson's view does not show its 3D frame: $frame"

# The title first, alone on its page, in a frame drawn after all that came before.
settle
shot title
reading=$(python3 "$(dirname "$0")/cell_kinds_check.py" title "$work/title.ppm") || fail "${reading#Failure: }"
echo "$reading"

menu Right Right Down Down Down Down Down Down Down Down Right Down Down Down Down Return   # Create > Cell > Key Table
await "create(moviecell,table_key) ...OK"
menu Right Right Down Down Down Down Down Down Down Down Right Down Down Down Down Down Down Down Down Down Down Down Return  # Create > Cell > Pointer
await "create(moviecell,pointer) ...OK"
settle
shot cells
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/cells.ppm" "$QV_KEEP_SHOT"
reading=$(python3 "$(dirname "$0")/cell_kinds_check.py" cells "$work/cells.ppm") || fail "${reading#Failure: }"
echo "$reading"

# Create > Cell > "Rectangle" and "Ellipse", each against the page as it was before it, nothing
# selected in either shot (Escape lets the new cell go), Edit > Undo taking it away between.
xdotool key --window "$win" Escape
settle
shot bare
for shape in "15 rectangle shape_rect" "16 ellipse shape_ellipse"; do
  read -r downs kind name <<<"$shape"
  keys=(Right Right Down Down Down Down Down Down Down Down Right)
  for ((d = 0; d < downs; d++)); do keys+=(Down); done
  menu "${keys[@]}" Return   # Create > Cell > Rectangle or Ellipse
  await "create(moviecell,$name) ...OK"
  xdotool key --window "$win" Escape
  settle
  shot "$kind"
  reading=$(python3 "$(dirname "$0")/cell_kinds_check.py" shape "$work/$kind.ppm" "$kind" "$work/bare.ppm") ||
    fail "${reading#Failure: }"
  echo "$reading"
  menu Right Return          # Edit > Undo
  settle
  xdotool key --window "$win" Escape
done
# Create > Cell > "Intervals Table", made smaller to find room beside the others: its header's
# small text lies whole in its band (its letters' feet once met the line under it and were cut).
keys=(Right Right Down Down Down Down Down Down Down Down Right)
for ((d = 0; d < 8; d++)); do keys+=(Down); done
menu "${keys[@]}" Return
await "create(moviecell,table_intervals) ...OK"
xdotool key --window "$win" Escape
settle
shot intervals
[ -z "${QV_KEEP_SHOT:-}" ] || convert "$work/intervals.ppm" "$QV_KEEP_SHOT-intervals.png"
reading=$(python3 "$(dirname "$0")/cell_kinds_check.py" header "$work/intervals.ppm") || fail "${reading#Failure: }"
echo "$reading"
quit_by_close_box

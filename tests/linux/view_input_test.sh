#!/usr/bin/env bash
# The main view's keys, clicks and tooltips in the running program under Xvfb with xdotool: after
# Create > Cell > Text the Delete key deletes the new cell ("delete(0)"); a right click over the 3D
# Frame box shows no menu; the pointer resting on the Inspector's first draw-mode button shows its
# tooltip "Slides List View"; and under QT_SCALE_FACTOR=2 a click on that button still shows the
# Slides box (the crop below the side box's caption changes), the boxes, the clicks and the
# tooltips sharing one unit.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/inspector_lib.sh"

# The Inspector at the side and the 3D frame in the work box, as the program starts them.
side_inspector() {
  sleep 1  # the session starts from the event loop once the window shows
  # At twice the scale the window's 1024 x 700 would overhang the screen: it is made to fit.
  xdotool windowmove "$win" 0 0 windowsize "$win" 1200 960
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$win")"
  x5=$((WIDTH - 232))
  view_entry 16
  await "drawmode(sideview,on) ...OK"
  view_entry 15
  await "drawmode(side_drawmode,inspector) ...OK"
  frame=$(await_frame "$win") || fail "the work box does not show the slide's 3D frame: $frame"
  strip=$(caption) || fail "the Inspector's column begins with no caption strip: $strip"
  read -r top bottom _ <<<"$strip"
}

answers=()
start
side_inspector

# Delete deletes the selected new cell.
menu Right Right Down Down Down Down Down Down Down Down Right Down Return  # Create > Cell > Text
await "create(moviecell,text) ...OK"
xdotool mousemove --window "$win" $((WIDTH / 2)) $((HEIGHT / 2))
xdotool key Delete
await_start "delete(0)"

# A right click over the 3D Frame box shows no menu.
xdotool mousemove --window "$win" $(((101 + x5) / 2)) $((HEIGHT / 2)) click 3
sleep 2
! grep -q "^menu " "$log" || fail "a right click over the 3D Frame box showed a menu: $(grep "^menu " "$log")"

# The pointer resting on the Inspector's first draw-mode button shows its tooltip.
xdotool mousemove --window "$win" $((x5 + 20)) $((top - 12))
sleep 0.3
xdotool mousemove --window "$win" $((x5 + 22)) $((top - 12))
await_start 'tooltip "Slides List View'
quit_by_close_box

# Twice the scale: the same click in device pixels shows the Slides.
export QT_SCALE_FACTOR=2
start
side_inspector
first=$(crop_below "$bottom")
xdotool mousemove --window "$win" $((x5 + 22)) $((top - 12)) click 1
await "drawmode(side_drawmode,slides) ...OK"
second=""
for _ in $(seq 1 50); do
  shot
  second=$(crop_below "$bottom")
  [ "$second" != "$first" ] && break
  sleep 0.2
done
[ "$second" != "$first" ] || fail "at twice the scale the click on the draw-mode button left the Inspector showing"
quit_by_close_box
echo "Delete deleted the new cell, a right click over the 3D Frame showed no menu, the draw-mode button's tooltip showed; at twice the scale its click showed the Slides"

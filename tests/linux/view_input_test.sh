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
  # At twice the scale the window's 1024 x 700 would overhang the screen: it is made to fit, and
  # the menus are used once the window has handled its new size and drawn at it.
  xdotool windowmove "$win" 0 0 windowsize "$win" 1200 960
  settle
  eval "$(xdotool getwindowgeometry --shell "$win")"
  view_entry 16
  await "drawmode(sideview,on) ...OK"
  view_entry 15
  await "drawmode(side_drawmode,inspector) ...OK"
  frame=$(await_frame "$win") || fail "the work box does not show the slide's 3D frame: $frame"
  # The Inspector's column and the 3D Frame box where the program shows them.
  wait_until "the Inspector and the 3D Frame boxes to show" boxes_shown 6 3
  x5=$(box_place 6 | cut -d' ' -f1)
  read -r fx fy fw fh <<<"$(box_place 3)"
  frame_x=$((fx + fw / 2)) frame_y=$((fy + fh / 2))
  strip=$(caption) || fail "the Inspector's column begins with no caption strip: $strip"
  read -r top bottom _ <<<"$strip"
}

# boxes_shown KIND...: settles, then whether every box of those kinds shows.
boxes_shown() {
  settle
  local k
  for k in "$@"; do [ -n "$(box_place "$k")" ] || return 1; done
}

answers=()
start
side_inspector

# Delete deletes the selected new cell.
menu Right Right Down Down Down Down Down Down Down Down Right Down Return  # Create > Cell > Text
await "create(moviecell,text) ...OK"
xdotool mousemove --window "$win" "$frame_x" "$frame_y"
xdotool key Delete
await_start "delete(0)"

# A right click over the 3D Frame box shows no menu.
xdotool mousemove --window "$win" "$frame_x" "$frame_y" click 3
settle
! grep -q "^menu " "$log" || fail "a right click over the 3D Frame box showed a menu: $(grep "^menu " "$log")"

# The pointer resting on the Inspector's first draw-mode button shows its tooltip.
xdotool mousemove --window "$win" $((x5 + 20)) $((top - 12))
settle
xdotool mousemove --window "$win" $((x5 + 22)) $((top - 12))
await_start 'tooltip "Slides List View'
quit_by_close_box

# Twice the scale: the same click in device pixels shows the Slides. The second start begins from
# the views a first start shows, as the first did: the views the first run left (the Inspector)
# are taken out of the settings.
sed -i '/^Window\.View=/d' "$XDG_CONFIG_HOME/Quirabelle/Quirabelle.ini"
export QT_SCALE_FACTOR=2
start
side_inspector
first=$(crop_below "$bottom")
xdotool mousemove --window "$win" $((x5 + 22)) $((top - 12)) click 1
await "drawmode(side_drawmode,slides) ...OK"
settle
shot
second=$(crop_below "$bottom")
[ "$second" != "$first" ] || fail "at twice the scale the click on the draw-mode button left the Inspector showing"
quit_by_close_box
echo "Delete deleted the new cell, a right click over the 3D Frame showed no menu, the draw-mode button's tooltip showed; at twice the scale its click showed the Slides"

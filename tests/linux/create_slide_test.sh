#!/usr/bin/env bash
# Create > Slide from the real main menu under Xvfb with xdotool, the panels answered by a script
# (QUIRABELLE_PANEL_SCRIPT): the view shows the start-up slide's 3D frame, the menu item makes a
# slide through the create command, and the view still shows a slide's 3D frame afterwards. With
# the Slides column shown (its pictures drawn at first showing), the work box changes only when
# asked, at the first ask (the window's interface-state report names the boxes shown): one View >
# Show Geometry View shows the 3D Frame, and it stays through File > Save, Escape (the Slides back
# in place of the Inspector), Create > Slide and the left bar's Timeline and 3D Frame buttons.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

. "$(dirname "$0")/lesson_lib.sh"

# work_box: "3D Frame", "Timeline" or "none", as the window reports the boxes once it has drawn
# everything asked so far (twice: a box drawn at its first showing may have moved the work view).
work_box() {
  settle
  settle
  if [ -n "$(box_place 3)" ]; then echo "3D Frame"; elif [ -n "$(box_place 2)" ]; then echo "Timeline"; else echo "none"; fi
}
expect_work() {
  local now
  now=$(work_box)
  [ "$now" = "$1" ] || fail "$2 the work box shows the $now, not the $1"
}

answers=("$work/Song.lesson")
start
frame=$(await_frame "$win") || fail "at start-up the view does not show the slide's 3D frame: $frame"
read -r bx by bw _ <<<"$(box_place 0)"
xdotool mousemove --window "$win" $((bx + bw / 2)) $((by + 140)) click 1   # the left bar's Timeline View
expect_work "Timeline" "after the left bar's Timeline View button"
view_entry 16                               # View > Show Slides/Inspector View
await "drawmode(sideview,on) ...OK"
expect_work "Timeline" "with the Slides column shown"
view_entry 13                               # View > Show Geometry View, once
await_times "switch_slide(0,0) ...OK" 2
expect_work "3D Frame" "after one View > Show Geometry View"
save_by_menu
expect_work "3D Frame" "after File > Save beside the Slides column"
# The Inspector in the column, a save (the slides' pictures wait for their next showing), then
# Escape, which brings the Slides back and with them those pictures.
view_entry 15                               # View > Slides/Inspector View - Show Inspector
await "drawmode(side_drawmode,inspector) ...OK"
save_by_menu
expect_work "3D Frame" "after File > Save beside the Inspector"
xdotool key --window "$win" Escape
await "drawmode(side_drawmode,slides) ...OK"
expect_work "3D Frame" "after Escape"
xdotool mousemove --window "$win" $((bx + bw / 2)) $((by + 140)) click 1   # the left bar's Timeline View
expect_work "Timeline" "after the left bar's Timeline View button"
xdotool mousemove --window "$win" $((bx + bw / 2)) $((by + 190)) click 1   # its 3D Frame View
expect_work "3D Frame" "after the left bar's 3D Frame View button"
menu Right Right Return                     # Create > Slide (moving Right highlights a menu's first item)
await "create(slide,0) ...OK"
frame=$(await_frame "$win") || fail "after Create > Slide the view does not show the slide's 3D frame: $frame"
expect_work "3D Frame" "after Create > Slide"
quit_by_close_box
echo "the start-up slide's frame showed, Create > Slide made a slide and its frame showed ($frame); beside the Slides column the 3D Frame showed at the first ask and stayed through Escape, a save and a new slide"

#!/usr/bin/env bash
# The window laid out in boxes, in the running program under Xvfb with xdotool: with the 3D frame
# as the work box (View > "Switch Work View" from the Timeline) and the Inspector at the side, the
# row through the window's middle from x = 101 to W - 233 reads the backdrop, the rim (51,51,51) and
# the frame at the work box's centre (tests/linux/frame_lib.sh), and the Inspector's column (from
# W - 232) begins with its caption strip, whose rows run from a grey of 38 at the top down to 26.
# Create > Cell > Text selects the new cell: the Inspector's crop below its strip changes; a click
# on the box's first draw-mode button shows the Slides instead: the crop changes again. Tab cycles
# the root notes. QV_KEEP_SHOT=<prefix> keeps the three screenshots as <prefix>-1.png and so on.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/inspector_lib.sh"

keep() { [ -z "${QV_KEEP_SHOT:-}" ] || convert "$work/shot.ppm" "$QV_KEEP_SHOT-$1.png"; }

answers=()
start
# The session starts from the event loop once the window shows; its first frames load the
# Timeline's lanes before the menus answer.
await_timeline "$win" || fail "the work box never showed the Timeline"
eval "$(xdotool getwindowgeometry --shell "$win")"

# (1) The Inspector at the side, the 3D frame in the work box.
view_entry 16
await "drawmode(sideview,on) ...OK"
view_entry 15
await "drawmode(side_drawmode,inspector) ...OK"
frame=$(await_frame "$win") || fail "the work box does not show the slide's 3D frame: $frame"
# The Inspector's column begins where the program reports its box.
settle
read -r x5 _ _ _ <<<"$(box_place 6)"
[ -n "$x5" ] || fail "the program reports no Inspector box beside the work box"
strip=$(caption) || fail "the Inspector's column begins with no caption strip: $strip"
read -r top bottom grey_top grey_bottom <<<"$strip"
first=$(crop_below "$bottom")
keep 1

# (2) A text cell made and selected: the Inspector shows its pages.
menu Right Right Down Down Down Down Down Down Down Down Right Down Return  # Create > Cell > Text
await "create(moviecell,text) ...OK"
# The box draws the cell's pages over the frames after the command: its crop is read again until it
# changes, within wait_until's bound (crop_differs: a new shot's crop is none of those given).
crop_differs() {
  shot
  crop=$(crop_below "$bottom")
  local other
  for other in "$@"; do [ "$crop" != "$other" ] || return 1; done
}
crop=""
wait_until "the Inspector to show the new text cell's pages" crop_differs "$first"
second=$crop
[ "$second" != "$first" ] || fail "after Create > Cell > Text the Inspector shows what it showed before"
keep 2

# (3) The first draw-mode button (16 pixels square, its centre 12 pixels above the strip, 23 pixels
# into the box) shows the Slides.
xdotool mousemove --window "$win" $((x5 + 22)) $((top - 12)) click 1
await "drawmode(side_drawmode,slides) ...OK"
wait_until "the side box to show the Slides" crop_differs "$second" "$first"
third=$crop
[ "$third" != "$second" ] && [ "$third" != "$first" ] || fail "the Slides box shows what the Inspector showed"
keep 3

# (4) Tab cycles the root notes, the view having the keys.
xdotool mousemove --window "$win" $((WIDTH / 2)) $((HEIGHT / 2))
xdotool key Tab
await_start "drawmode(cycle_root_notes,1)"

! grep -q "GLUI:" "$log" || fail "the widget layer complained: $(grep "GLUI:" "$log")"
quit_by_close_box
echo "the work box showed the frame ($frame), the Inspector its caption (rows $top-$bottom, $grey_top down to $grey_bottom); a text cell and the Slides changed the side box; Tab cycled the root notes"

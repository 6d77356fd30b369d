#!/usr/bin/env bash
# The view's own menus and tooltips under Xvfb with xdotool, answered by a script instead of a user
# (QUIRABELLE_PANEL_SCRIPT): a right click over the "Count Off" tooltip's box offers the bars with
# the slide's one bar checked and the choice sets them through the synth command; the next right
# click shows the two bars checked; the pointer resting over the Transport's go-to-beginning button
# brings its tooltip "Back To Start". The tooltips the bars do not place lie where the registry
# starts them, each on its own small square of the view's diagonal (y growing upwards from the
# view's lower edge).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"

answers=("2 Bars" "cancel")
start
# The view's lower edge is the Transport's, where the program shows it: view (x, y) is window
# (x, bottom - y).
read -r _ ty _ th <<<"$(box_place 1)"
[ -n "$ty" ] || fail "the Transport is not among the shown boxes: $boxes"
bottom=$((ty + th))
xdotool mousemove --window "$win" 87 $((bottom - 87)) click 3
await 'menu "MenuSynthCountOff" [0 Bars, 1 Bars (checked), 2 Bars, 3 Bars, 4 Bars, 5 Bars, 6 Bars, 7 Bars, 8 Bars] -> 2 Bars'
await_start "synth(countoff,2) "
xdotool mousemove --window "$win" 87 $((bottom - 87)) click 3
await 'menu "MenuSynthCountOff" [0 Bars, 1 Bars, 2 Bars (checked), 3 Bars, 4 Bars, 5 Bars, 6 Bars, 7 Bars, 8 Bars] -> cancel'

# The Transport places "Back To Start" over its go-to-beginning button, found in a screenshot.
# Qt asks for a tooltip once the pointer rests; a second small move, once the first is handled,
# makes sure it moved inside. The screenshot is of a frame drawn after the menus closed.
settle
xwd -silent -id "$win" | convert xwd:- -depth 8 "ppm:$work/view.ppm"
eval "$(python3 "$(dirname "$0")/transport_check.py" "$work/view.ppm" 17 12)"
xdotool mousemove --window "$win" "$begin_x" $((bottom - 17))
settle
xdotool mousemove --window "$win" "$begin_x" $((bottom - 16))
await 'tooltip "Back To Start"'
quit_by_close_box
echo "the right click offered the bars, set them and then showed them checked, and the tooltip showed"

#!/usr/bin/env bash
# A right click over the screen layout's work box area under Xvfb with xdotool, answered by a script
# (QUIRABELLE_PANEL_SCRIPT): after the "Count Off" menu was asked for over its tooltip's box, a
# right click in the middle of the timeline's area offers that menu again, and its choice sets the
# bars; a right click left of the work areas offers nothing. View y grows upwards from the view's
# lower edge.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"

answers=("2 Bars" "3 Bars" "4 Bars")
start
sleep 1  # the session starts from the event loop once the window shows
eval "$(xdotool getwindowgeometry --shell "$win")"
# The view fills the window down to its lower edge: view (x, y) is window (x, HEIGHT - y).
xdotool mousemove --window "$win" 87 $((HEIGHT - 87)) click 3
await_start "synth(countoff,2) "
# Left of guide X2 (220) and above the transport: no area of the layout, no menu.
xdotool mousemove --window "$win" 150 $((HEIGHT - 300)) click 3
sleep 0.5
# The work box area, between guides X2 and X6 and Y4 and Y12: the recorded kind's menu.
xdotool mousemove --window "$win" 600 $((HEIGHT - 300)) click 3
await 'menu "MenuSynthCountOff" [0 Bars, 1 Bars, 2 Bars, 3 Bars, 4 Bars, 5 Bars, 6 Bars, 7 Bars, 8 Bars] -> 3 Bars'
await_start "synth(countoff,3) "
[ "$(grep -c '^menu "MenuSynthCountOff"' "$log")" = 2 ] || fail "a right click outside the work areas offered a menu"
quit_by_close_box
echo "a right click over the work box area offered the recorded menu, and none outside the areas"

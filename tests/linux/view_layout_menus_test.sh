#!/usr/bin/env bash
# A right click over the screen layout's work box area under Xvfb with xdotool, answered by a script
# (QUIRABELLE_PANEL_SCRIPT): the "Count Off" menu asked for over its tooltip's box sets the bars; a
# right click left of the work areas offers nothing; a right click in the middle of the timeline's
# area offers the Timeline's own menu of section tracks, which its hit test recorded. View y grows
# upwards from the view's lower edge.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"

answers=("2 Bars" "Drums" "4 Bars")
start
# The view's lower edge is the Switch Bar's (box 0, the view's height along its left edge, where the
# start's settle found it): view (x, y) is window (x, bottom - y).
read -r _ bar_y _ bar_h <<<"$(box_place 0)"
[ -n "$bar_h" ] || fail "the Switch Bar does not show: $boxes"
bottom=$((bar_y + bar_h))
xdotool mousemove --window "$win" 87 $((bottom - 87)) click 3
await_start "synth(countoff,2) "
# Left of guide X2 (220) and above the transport: no area of the layout, no menu.
xdotool mousemove --window "$win" 150 $((bottom - 300)) click 3
settle                                      # the click was handled: any menu of it is logged by now
# The work box area, between guides X2 and X6 and Y4 and Y12: the Timeline's menu.
xdotool mousemove --window "$win" 600 $((bottom - 300)) click 3
await 'menu "MenuColumnTrack" [Lyrics (checked), Vox Melody, Lead Melody, Bassline, Keyboard Chords (checked), Guitar Chords (checked), Bass Chords (checked), Drums] -> Drums'
[ "$(grep -c '^menu "' "$log")" = 2 ] || fail "a right click outside the work areas offered a menu"
quit_by_close_box
echo "a right click over the Timeline offered its menu of section tracks, and none outside the areas"

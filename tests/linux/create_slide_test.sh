#!/usr/bin/env bash
# Create > Slide from the real main menu under Xvfb with xdotool, the panels answered by a script
# (QUIRABELLE_PANEL_SCRIPT): the view shows the start-up slide's 3D frame, the menu item makes a
# slide through the create command, and the view still shows a slide's 3D frame afterwards.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

answers=()
start
frame=$(await_frame "$win") || fail "at start-up the view does not show the slide's 3D frame: $frame"
menu Right Right Return                     # Create > Slide (moving Right highlights a menu's first item)
await "create(slide,0) ...OK"
frame=$(await_frame "$win") || fail "after Create > Slide the view does not show the slide's 3D frame: $frame"
quit_by_close_box
echo "the start-up slide's frame showed, Create > Slide made a slide and its frame showed ($frame)"

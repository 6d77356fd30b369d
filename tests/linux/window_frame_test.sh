#!/usr/bin/env bash
# The window remembers its size and place across starts, under Xvfb: the window made 1280 x 800
# and moved to (40, 30), the program quit by its close box and started again with the same
# settings, the new window has that size and stands there.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"

# geometry_is W H X Y: the main window's size and place as the X server has them.
geometry_is() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  reading="${WIDTH}x${HEIGHT} at ${X},${Y}"
  [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] && [ "$X" = "$3" ] && [ "$Y" = "$4" ]
}

answers=()
start
xdotool windowsize "$win" 1280 800 windowmove "$win" 40 30
settle
wait_until "the window to take 1280 x 800 at (40, 30)" geometry_is 1280 800 40 30
quit_by_close_box
grep -qE '^Window.Frame="?40,30,1280,800"?$' "$XDG_CONFIG_HOME/Quirabelle/Quirabelle.ini" ||
  fail "the settings hold no frame 40,30,1280,800: $(grep -s Window "$XDG_CONFIG_HOME/Quirabelle/Quirabelle.ini")"

start
settle
geometry_is 1280 800 40 30 || fail "the second start's window is not 1280 x 800 at (40, 30): $reading"
quit_by_close_box
echo "the window left at 1280 x 800, (40, 30) came back at that size and place"

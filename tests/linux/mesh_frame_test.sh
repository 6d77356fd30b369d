#!/usr/bin/env bash
# The page's gradient frame mesh in the running program under Xvfb: the start-up slide's page fills
# its frame with a Linear Gradient (light grey at the bottom stop, near black at the top one), drawn
# behind the 3D scene by the page's frame mesh. The column of pixels through the window's centre is
# read with ImageMagick: inside the frame it is grey, clearly lighter near the frame's bottom edge
# than near its top edge and falling between them, and no longer the flat scene grey 153.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

answers=()
start
sleep 1  # the session starts from the event loop once the window shows
frame=$(await_frame "$win") || fail "the view does not show the slide's 3D frame: $frame"

# The centre column, top to bottom, as grey levels (-1 for a colour that is not grey).
eval "$(xdotool getwindowgeometry --shell "$win")"
column=$(xwd -silent -id "$win" | convert xwd:- -crop "1x${HEIGHT}+$((WIDTH / 2))+0" +repage -depth 8 txt:- |
         awk 'match($0, /\([0-9]+,[0-9]+,[0-9]+/) { split(substr($0, RSTART + 1, RLENGTH - 1), c, ",");
              print (c[1] == c[2] && c[2] == c[3]) ? c[1] : -1 }')
verdict=$(awk '
  { g[NR] = $1 + 0; n = NR }
  END {
    # The frame: the pixels between the rims (51) above and below the window centre.
    c = int(n / 2); top = c; bottom = c
    while (top > 1 && g[top - 1] != 51) top--
    while (bottom < n && g[bottom + 1] != 51) bottom++
    h = bottom - top + 1
    if (h < 50) { print "no frame around the centre (" h " rows)"; exit 1 }
    nearTop = g[top + int(h * 0.1)]; mid = g[c]; nearBottom = g[bottom - int(h * 0.1)]
    if (nearTop < 0 || mid < 0 || nearBottom < 0) { print "the frame is not grey"; exit 1 }
    if (mid == 153 && nearTop == 153 && nearBottom == 153) { print "the frame is the flat scene grey 153"; exit 1 }
    if (!(nearBottom > mid + 10 && mid > nearTop + 10)) {
      print "no gradient from bottom to top: " nearBottom ", " mid ", " nearTop; exit 1 }
    print "frame rows " top ".." bottom ": near the bottom " nearBottom ", centre " mid ", near the top " nearTop
  }' <<<"$column") || fail "$verdict"

quit_by_close_box
echo "the page's gradient frame mesh shows: $verdict"

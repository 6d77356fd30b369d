#!/usr/bin/env bash
# Polygon meshes and gradient frame meshes in the running program under Xvfb. First the start-up
# slide: its page fills the frame with its grey Linear Gradient (lighter at the bottom stop, near
# black at the top one) behind the 3D scene, no longer the flat scene grey 153. Then the lesson
# tests/linux/data/MeshFrame.lesson, opened from the command line: its scene holds a cube whose
# scene material is Red, and its page's fill is a Linear Gradient from red (bottom) to blue (top)
# without vignette. The frame's centre pixel is the lit red cube (not the frame's fill, nor the
# empty frame's grey), and the pixels near the frame's bottom and top edges are near the two stops.
# The window's centre column is read with xwd and ImageMagick.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

# The centre column of the window, top to bottom, one "r g b" line a pixel.
column() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xwd -silent -id "$win" | convert xwd:- -crop "1x${HEIGHT}+$((WIDTH / 2))+0" +repage -depth 8 txt:- |
    awk 'match($0, /\([0-9]+,[0-9]+,[0-9]+/) { split(substr($0, RSTART + 1, RLENGTH - 1), c, ",");
         print c[1], c[2], c[3] }'
}

# Reads the frame off the column (the rows between the rims, 51,51,51, around the centre) and runs
# the awk test on the pixels 10% of the frame's height in from its bottom and top edges and at the
# centre, as b*, t* and c* (r, g, b). Prints the test's verdict; status 1 when it fails.
frame_column() {
  awk -v test="$1" '
    { r[NR] = $1; g[NR] = $2; b[NR] = $3; n = NR }
    function rim(k) { return r[k] == 51 && g[k] == 51 && b[k] == 51 }
    END {
      c = int(n / 2); top = c; bottom = c
      while (top > 1 && !rim(top - 1)) top--
      while (bottom < n && !rim(bottom + 1)) bottom++
      h = bottom - top + 1
      if (h < 50) { print "no frame around the centre (" h " rows)"; exit 1 }
      kt = top + int(h * 0.1); kb = bottom - int(h * 0.1)
      tr = r[kt]; tg = g[kt]; tb = b[kt]; br = r[kb]; bg = g[kb]; bb = b[kb]; cr = r[c]; cg = g[c]; cb = b[c]
      reading = "frame rows " top ".." bottom ": near the bottom (" br "," bg "," bb "), centre (" cr "," cg "," cb \
                "), near the top (" tr "," tg "," tb ")"
      if (test == "grey") ok = br == bg && bg == bb && cr == cg && cg == cb && tr == tg && tg == tb && \
                               !(cr == 153 && br == 153 && tr == 153) && br > cr + 10 && cr > tr + 10
      else ok = cr > 100 && cr > cg + 60 && cr > cb + 60 && \
                br > 200 && bg < 60 && bb < 60 && tb > 200 && tr < 60 && tg < 60
      print reading
      exit ok ? 0 : 1
    }'
}

answers=()
start
frame=$(await_frame "$win") || fail "the view does not show the slide's 3D frame: $frame"
grey=$(column | frame_column grey) || fail "the start-up page shows no grey gradient from bottom to top: $grey"
quit_by_close_box

start "$work/Scales.lesson"
frame=$(await_frame "$win") || fail "the lesson's view does not show its 3D frame: $frame"
# The cube and the page's gradient draw over the frames after the frame shows: the column is read
# again until they are there, within wait_until's bound.
reading=""
lesson_frame_shows() { reading=$(column | frame_column lesson); }
wait_until "the lit red cube over the red-to-blue gradient in the frame's centre column" lesson_frame_shows
column | frame_column lesson >/dev/null ||
  fail "the lesson's frame is not the lit red cube over a red-to-blue gradient: $reading"
quit_by_close_box
echo "start-up page: $grey; the lesson: $reading"

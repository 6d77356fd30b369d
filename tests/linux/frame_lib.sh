# Reads the slide's 3D frame off a window of the running application, for the front-end scripts
# (sourced after wait_lib.sh, whose settle and box_place it uses; needs xdotool, xwd and
# ImageMagick's convert under the script's X server).
#
# The window is laid out in boxes: the switch bar's column left of x = 100, the work box from there
# to the Inspector's column (232 pixels at the right edge) or to the edge, the transport strip at the
# bottom. The work box shows the slide's timeline or, after View > "Switch Work View", its 3D frame.
#
# frame_row WINDOW: walks the row of pixels through the window's middle from x = 101 (the work box's
# left, whether or not the Inspector shows at the right from W - 232) and prints what it crossed.
# The letterboxed frame gives, in this order: the backdrop around the frame (a grey darker than the
# view's clear grey 51), the frame's rim (51,51,51), then the frame itself, filled by the page's
# frame mesh (the start-up page's grey gradient, darkened towards the edges by its vignette),
# whatever its colour but the rim's, also at its centre (halfway to the rim on its right, before
# the backdrop again). The timeline, or a view that only clears, is no frame. Status 0 when the
# frame is there.
frame_row() {
  local id=$1
  eval "$(xdotool getwindowgeometry --shell "$id")"
  xwd -silent -id "$id" 2>/dev/null |
    convert xwd:- -crop "$((WIDTH - 101))x1+101+$((HEIGHT / 2))" +repage -depth 8 txt:- 2>/dev/null |
    awk -v left=101 '
      match($0, /^[0-9]+,/) {
        x = substr($0, 1, RLENGTH - 1) + 0
        if (!match($0, /\([0-9]+,[0-9]+,[0-9]+/)) next
        split(substr($0, RSTART + 1, RLENGTH - 1), c, ",")
        rgb[x] = c[1] "," c[2] "," c[3]
        grey[x] = (c[1] == c[2] && c[2] == c[3]) ? c[1] + 0 : -1
        n = x + 1
      }
      END {
        if (n == 0) { print "no pixels read"; exit 1 }
        backdrop = rgb[0]
        if (grey[0] < 0 || grey[0] >= 51) { print "left edge (" backdrop "), not the darker backdrop"; exit 1 }
        x = 0
        while (x < n && grey[x] >= 0 && grey[x] < 51) x++
        if (x >= n || rgb[x] != "51,51,51") { print "after the backdrop (" backdrop ") no rim (51,51,51) at x=" left + x; exit 1 }
        rim = x
        while (x < n && rgb[x] == "51,51,51") x++
        start = x
        # The rim on the right: a run of the rim grey with the backdrop after it.
        end = n
        for (y = start; y < n; y++) {
          if (rgb[y] != "51,51,51") continue
          z = y
          while (z < n && rgb[z] == "51,51,51") z++
          if (z < n && rgb[z] == backdrop) { end = y; break }
          y = z
        }
        if (end == n || end - start < 20) { print "after the rim at x=" left + rim " no frame with a rim on its right"; exit 1 }
        centre = int((start + end) / 2)
        if (rgb[centre] == "51,51,51" || rgb[centre] == backdrop) { print "the centre is (" rgb[centre] "), not the frame"; exit 1 }
        print "backdrop (" backdrop "), rim at x=" left + rim ", frame from x=" left + start ", centre (" rgb[centre] ") at x=" left + centre
      }'
}

. "$(dirname "${BASH_SOURCE[0]}")/menu_lib.sh"

# switch_work_view WINDOW: View > "Switch Work View" (the View menu's 13th entry).
switch_work_view() { menu_view_entry "$1" 13; }

# timeline_row WINDOW: status 0 when the row through the Timeline's middle crosses its red needle
# (255,0,0) within the first 20 pixels of the box, where the song starts. The Timeline's place is
# the one the last settle reported (box 2); none shown, no needle.
timeline_row() {
  local x y w h
  read -r x y w h <<<"$(box_place 2)"
  [ -n "$x" ] || return 1
  xwd -silent -id "$1" 2>/dev/null |
    convert xwd:- -crop "20x1+$((x + 1))+$((y + h / 2))" +repage -depth 8 txt:- 2>/dev/null | grep -q '(255,0,0)'
}
timeline_shows() { settle; timeline_row "$1"; }

# await_timeline WINDOW: waits until the work box shows the Timeline with its needle, so that the
# session has started and drawn before a script uses the menus.
await_timeline() {
  wait_until "the Timeline's needle at the start of the work box" timeline_shows "$1"
}

work_box_shown() { settle; [ -n "$(box_place 2)$(box_place 3)" ]; }
frame_reading=""
frame_shows() { settle && [ -n "$(box_place 3)" ] && frame_reading=$(frame_row "$1"); }

# await_frame WINDOW: brings the slide's 3D frame into the work box (View > "Switch Work View" when
# the program reports the Timeline there, as after start-up or a new slide) and waits until
# frame_row reads it. Prints the reading.
await_frame() {
  wait_until "the work box to show the Timeline or the 3D frame" work_box_shown
  [ -n "$(box_place 3)" ] || switch_work_view "$1"
  wait_until "the slide's 3D frame in the work box (read by frame_row)" frame_shows "$1"
  echo "$frame_reading"
}

# Reads the slide's 3D frame off a window of the running application, for the front-end scripts
# (sourced; needs xdotool, xwd and ImageMagick's convert under the script's X server).
#
# frame_row WINDOW: walks the row of pixels through the window's centre from its left edge and
# prints what it crossed. The letterboxed frame gives, in this order: the backdrop around the frame
# (a grey darker than the view's clear grey 51), the frame's rim (51,51,51), then the frame itself,
# filled by the page's frame mesh (the start-up page's grey gradient, darkened towards the edges by
# its vignette), whatever its colour but the rim's, also at the window's centre. A view that only
# clears (no scene) is 51,51,51 from edge to edge. Status 0 when the frame is there.
frame_row() {
  local id=$1
  eval "$(xdotool getwindowgeometry --shell "$id")"
  xwd -silent -id "$id" 2>/dev/null |
    convert xwd:- -crop "${WIDTH}x1+0+$((HEIGHT / 2))" +repage -depth 8 txt:- 2>/dev/null |
    awk -v centre=$((WIDTH / 2)) '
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
        if (x >= n || rgb[x] != "51,51,51") { print "after the backdrop (" backdrop ") no rim (51,51,51) at x=" x; exit 1 }
        rim = x
        while (x < n && rgb[x] == "51,51,51") x++
        if (x >= n || x >= centre) { print "after the rim at x=" rim " no frame before the centre"; exit 1 }
        if (rgb[centre] == "51,51,51" || rgb[centre] == backdrop) { print "the centre is (" rgb[centre] "), not the frame"; exit 1 }
        print "backdrop (" backdrop "), rim at x=" rim ", frame from x=" x ", centre (" rgb[centre] ")"
      }'
}

# await_frame WINDOW: retries frame_row for a few seconds while the view draws; prints the last
# reading. Status 0 once the frame is there.
await_frame() {
  local reading=""
  for _ in $(seq 1 300); do
    if reading=$(frame_row "$1"); then echo "$reading"; return 0; fi
    sleep 0.2
  done
  echo "$reading"
  return 1
}

#!/usr/bin/env bash
# File > Export > Image from the real main menu under Xvfb, the save panel answered by a script
# (QUIRABELLE_PANEL_SCRIPT): the PNG written must show what the view shows inside the slide's
# frame. Its row through the middle is read with ImageMagick: at its centre the page's fill as the
# window's frame shows it there, crossed by the scene's grid lines as the view is.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

# A slide made by Create > Slide (the untitled project saved first, as the program asks), then
# exported: its page had drawn its picture before its scene was set up.
png="$work/Exported.png"
answers=("$work/Lesson.lesson" "$png")
start
# await_frame runs in this shell, not in a $(...): the work-view switch it may make settles, and
# its count of answers must stay this shell's.
await_frame "$win" >"$work/frame" || fail "at start-up the view does not show the slide's 3D frame: $(<"$work/frame")"
frame=$(<"$work/frame")
menu Right Right Return                     # Create > Slide
await "create(slide,0) ...OK"
await_frame "$win" >"$work/frame" || fail "after Create > Slide the view does not show the slide's 3D frame: $(<"$work/frame")"
frame=$(<"$work/frame")
# File > Export (the eighth row) > Image (its fourth row).
menu Down Down Down Down Down Down Down Down Right Down Down Down Return
await_start "panel save \"Export File\""
await_start "file(export,image) "
grep -qxF -- "file(export,image) ...OK" "$log" || fail "the export did not succeed"
[ -s "$png" ] || fail "no picture was written"
quit_by_close_box

# The picture is the frame alone, at the slide's movie resolution.
read -r width height < <(identify -format '%w %h\n' "$png")
[ "$width" -ge 320 ] && [ "$height" -ge 180 ] || fail "the picture is ${width}x${height}"
row=$(convert "$png" -crop "${width}x1+0+$((height / 2))" +repage -depth 8 txt:- |
      awk 'match($0, /\([0-9]+,[0-9]+,[0-9]+/) { print substr($0, RSTART + 1, RLENGTH - 1) }')
most=$(sed -n "$((width / 2 + 1))p" <<<"$row")
shown=$(sed -n 's/.*centre (\([0-9,]*\)).*/\1/p' <<<"$frame")
awk -F, -v a="$most" -v b="$shown" 'BEGIN { split(a, p, ","); split(b, q, ",");
  for (k = 1; k <= 3; k++) if (p[k] - q[k] > 4 || q[k] - p[k] > 4) exit 1 }' ||
  fail "the picture's centre is ($most), not the frame's fill ($shown) that the view shows"
# The view's frame shows the scene's grid crossing that row: lines far darker than the grey.
lines=$(awk -F, '$1 < 100 && $2 < 100 && $3 < 100' <<<"$row" | wc -l)
[ "$lines" -ge 2 ] || fail "the picture's middle row shows no grid line: a flat picture, not the view's frame"
echo "Export > Image wrote a ${width}x${height} picture of the frame: centre ($most), $lines pixels of grid lines across"

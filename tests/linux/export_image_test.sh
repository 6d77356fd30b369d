#!/usr/bin/env bash
# File > Export > Image from the real main menu under Xvfb, the save panel answered by a script
# (QUIRABELLE_PANEL_SCRIPT): the PNG written must show what the view shows inside the slide's
# frame. Its row through the middle is read with ImageMagick: at its centre the page's fill as the
# window's frame shows it there, crossed by the scene's grid lines as the view is. File > Export >
# Movie... of the same slide then draws its frames as the picture was drawn: the movie's frame at
# 0 s (ffmpeg) is the picture within the movie's compression (PIL), and neither export leaves a
# change to save (the close box asks no save question). Last a lesson the program's own writer
# wrote (qv_chord_lesson), opened and exported from the Timeline: no change to save either (its
# page, left marked by its reading, marked its slide when the export gave the page its mark back).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
lessonmaker=$(readlink -f "$3")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

# A slide made by Create > Slide (the untitled project saved first, as the program asks), then
# exported: its page had drawn its picture before its scene was set up.
png="$work/Exported.png"
movie="$work/Exported.mov"
answers=("$work/Lesson.lesson" "$png" "$movie")
start
# await_frame runs in this shell, not in a $(...): the work-view switch it may make settles, and
# its count of answers must stay this shell's.
await_frame "$win" >"$work/frame" || fail "at start-up the view does not show the slide's 3D frame: $(<"$work/frame")"
frame=$(<"$work/frame")
menu Right Right Return                     # Create > Slide
await "create(slide,0) ...OK"
await_frame "$win" >"$work/frame" || fail "after Create > Slide the view does not show the slide's 3D frame: $(<"$work/frame")"
frame=$(<"$work/frame")
# A 2D guitar on the page, selected as a new cell is (its box and handles drawn in the view), and
# the lesson saved: the exports are all that happens after.
menu Right Right Down Down Down Down Down Down Down Down Right Down Down Down Down Down Down Down Down Down Down Down Down Down Return
await "create(moviecell,2d_gtr) ...OK"
save_by_menu
# File > Export (the eighth row) > Image (its fourth row).
menu Down Down Down Down Down Down Down Down Right Down Down Down Return
await_start "panel save \"Export File\""
await_start "file(export,image) "
grep -qxF -- "file(export,image) ...OK" "$log" || fail "the export did not succeed"
[ -s "$png" ] || fail "no picture was written"
# File > Export (the eighth row) > Movie... (its sixth row), drawn frame by frame, then opened.
menu Down Down Down Down Down Down Down Down Right Down Down Down Down Down Return
await "exportmovie(movie) ...OK"
await "open file $movie"
quit_by_close_box
grep -q 'question "Document Changed"' "$log" && fail "an export left the slide changed: the close box offered to save it"
ffmpeg -v error -i "$movie" -frames:v 1 -y "$work/frame0.png" || fail "ffmpeg read no frame of the movie"
same=$(/usr/bin/python3 - "$png" "$work/frame0.png" <<'PY'
import sys
from PIL import Image, ImageChops
a, b = Image.open(sys.argv[1]).convert("RGB"), Image.open(sys.argv[2]).convert("RGB")
if a.size != b.size:
    print("the picture is %dx%d, the movie's frame %dx%d" % (a.size + b.size))
    sys.exit(1)
diff = list(ImageChops.difference(a, b).convert("L").getdata())
mean = sum(diff) / len(diff)
far = sum(1 for d in diff if d > 48) / len(diff)
print("mean difference %.1f levels, %.2f%% of pixels more than 48 apart" % (mean, 100 * far))
# The movie's H.264 blurs edges by a few levels; a picture of another moment, of the selection's
# handles or of a grey page is far beyond this.
sys.exit(0 if mean <= 6 and far <= 0.003 else 1)
PY
) || fail "the picture is not the movie's frame at 0 s: $same"
echo "the picture is the movie's frame at 0 s: $same"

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

mkdir -p "$work/written"
lesson=$("$lessonmaker" "$work/written") || fail "the chord lesson could not be written"
answers=("$work/Written.png")
start "$lesson"
await "file(open,$lesson) ...OK"
box_shown 2 || fail "the opened lesson does not show the Timeline: $boxes"
menu Down Down Down Down Down Down Down Down Right Down Down Down Return   # File > Export > Image
await "file(export,image) ...OK"
[ -s "$work/Written.png" ] || fail "no picture of the opened lesson was written"
quit_by_close_box
grep -q 'question "Document Changed"' "$log" && fail "the export from the Timeline left the opened lesson changed: $(grep 'question "Document Changed"' "$log")"
echo "and the opened lesson's picture, exported from the Timeline, left nothing to save"

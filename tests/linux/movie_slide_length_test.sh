#!/usr/bin/env bash
# A slide set up with a reference movie plays the whole movie, in the running program under Xvfb:
# the set-up panel's "Movie + Guitar" template (Down and Right in its gallery) and "Select
# Reference Movie or Audio" take an H.264 movie that ffmpeg makes of six seconds, each one solid
# colour; Choose saves the lesson. The page's movie and notation cells then lie clear of the
# guitar (the movie once stood over its neck and the staves' band across its body). Six seconds are three bars of 4/4 at the slide's 120 BPM, as
# ffprobe measures the movie. On the Timeline, Space plays from the start until the playback ends
# by itself: the needle's last time (the window's report) is the movie's length, not the two
# seconds of the template's one bar (the movie's bars were counted before its track had a length
# in beats), and the counter (Help > Interface State > Targets) reads the last of the three bars.
# The Timeline's picture of the page then shows, in its movie cell, the frame ffmpeg decodes at
# that time, and so does the 3D frame's movie cell.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"

movie="$work/Colours.mov"
colours=(0xFF0000 0x00C000 0xFFFF00 0xFF00FF 0x00FFFF 0xFF8000)
inputs=()
for c in "${colours[@]}"; do inputs+=(-f lavfi -i "color=c=$c:s=64x48:r=10:d=1"); done
ffmpeg -v error -y "${inputs[@]}" -f lavfi -i "sine=f=440:d=6" \
  -filter_complex "[0][1][2][3][4][5]concat=n=6:v=1:a=0[v]" -map "[v]" -map 6:a -c:v libx264 -pix_fmt yuv420p \
  -c:a aac -shortest "$movie" || fail "ffmpeg made no movie"
seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$movie")
# Whole bars of 4/4 at 120 BPM: two seconds each.
bars=$(python3 -c "import math; print(math.ceil(round($seconds, 2) / 2.0))")
[ "$bars" = 3 ] || fail "ffprobe measures the movie at $seconds s, not three bars of 4/4 at 120 BPM"
frame_rgb() {
  ffmpeg -v error -ss "$1" -i "$movie" -frames:v 1 -f rawvideo -pix_fmt rgb24 - |
    python3 -c 'import sys; b = sys.stdin.buffer.read(); n = len(b) // 3; print(*(sum(b[i::3]) // n for i in range(3)))'
}
check="$(cd "$(dirname "$0")" && pwd)/movie_cell_check.py"
playing_is() { settle; [ "${boxes##* playing }" = "$1" ]; }
played_seconds() { local f=${boxes##* needle }; f=${f%% *}; echo "${f##*,}"; }
near() { python3 -c 'import sys; a = sys.argv[1].split(); b = sys.argv[2].split(); sys.exit(0 if all(abs(int(x) - int(y)) <= 40 for x, y in zip(a, b)) else 1)' "$1" "$2"; }
timeline_button() { read -r bx by bw _ <<<"$(box_place 0)"; xdotool mousemove --window "$win" $((bx + bw / 2)) $((by + $1)) click 1; }

start_movie_guitar_lesson "$movie"
counter=$(targets_value "Bar Counter")
[ "$counter" = "Bar: 1 / $bars" ] || fail "the movie's slide reads \"$counter\", not \"Bar: 1 / $bars\""
settle
shot still
# The movie cell: where the 3D frame shows the movie's middle frame before playback.
read -r fx fy fw fh <<<"$(box_place 3)"
still=$(frame_rgb "$(python3 -c "print($seconds / 2)")")
read -r cx0 cy0 cx1 cy1 <<<"$(python3 "$check" find "$work/still.ppm" $still "$fx" "$fy" $((fx + fw)) $((fy + fh)))" || true
[ -n "${cy1:-}" ] || fail "the page's movie cell does not show the movie's middle frame"
# The template's movie and notation cells lie clear of the guitar: none meets the box of its wood
# (python3 PIL: brown, red above green above blue, in rows and columns of a dozen such pixels or
# more, which the chord diagrams' yellow and the needle's small orange mark are not), the cells'
# boxes as Help > Interface State > Slide Cells reports them in fractions of the page from its
# bottom left, the page where the shot shows its frame.
cells_reports() { [ "$(grep -cF -- 'question "Slide Cells" "' "$log" || true)" -gt "$1" ]; }
before=$(grep -cF -- 'question "Slide Cells" "' "$log" || true)
menu Left Up Right Down Down Down Down Return   # Help > Interface State > Slide Cells
wait_until "Help > Interface State > Slide Cells to show its report" cells_reports "$before"
awk 'index($0, "question \"Slide Cells\" \"") == 1 { text = ""; on = 1 } on { text = text $0 "\n" }
     on && / -> [A-Za-z]*$/ { on = 0; last = text } END { printf "%s", last }' "$log" >"$work/cells"
read -r gx gy gw gh <<<"$(python3 "$(dirname "$0")/slide_picture_check.py" frame "$work/still.ppm")" || fail "no slide frame in the window"
verdict=$(/usr/bin/python3 - "$work/still.ppm" "$work/cells" "$gx" "$gy" "$gw" "$gh" <<'PY'
import re, sys
from PIL import Image
shot, cells, fx, fy, fw, fh = sys.argv[1], sys.argv[2], *map(int, sys.argv[3:])
image = Image.open(shot).convert("RGB").crop((fx, fy, fx + fw, fy + fh))
px = image.load()
def fail(text):
    print("Failure: " + text)
    sys.exit(1)
wood = lambda p: p[0] >= p[1] + 15 and p[1] >= p[2] + 10 and p[0] - p[2] >= 40
rows = [y for y in range(fh) if sum(wood(px[x, y]) for x in range(fw)) >= 12]
cols = [x for x in range(fw) if sum(wood(px[x, y]) for y in range(fh)) >= 12]
if not rows or not cols:
    fail("the page shows no guitar in its wood")
g = (min(cols), min(rows), max(cols) + 1, max(rows) + 1)
area = (g[2] - g[0]) * (g[3] - g[1])
said = []
for line in open(cells):
    m = re.search(r"= (Movie Image|\w+ Notation),.*tx0=([0-9.]+), ty0=([0-9.]+), tx1=([0-9.]+), ty1=([0-9.]+)", line)
    if not m:
        continue
    x0, y0, x1, y1 = (float(v) for v in m.groups()[1:])
    b = (x0 * fw, (1 - y1) * fh, x1 * fw, (1 - y0) * fh)
    meet = max(0, min(b[2], g[2]) - max(b[0], g[0])) * max(0, min(b[3], g[3]) - max(b[1], g[1]))
    if meet > 0.03 * area:
        fail(f"the {m.group(1)} cell ({x0}, {y0}, {x1}, {y1}) covers {100 * meet / area:.0f}% of the guitar's box {g}")
    said.append(m.group(1))
if len(said) < 2:
    fail("Slide Cells names no movie and notation cells: " + open(cells).read())
print(f"the {' and '.join(said)} cells lie clear of the guitar's box {g}")
PY
) || fail "${verdict#Failure: }"
echo "$verdict"

timeline_button 140
wait_until "the Timeline to show" box_shown 2
xdotool key --window "$win" space
await "playback(play,0.0) ...OK"
wait_until "the playback to run" playing_is 1
wait_until "the playback to end by itself" playing_is 0
last=$(played_seconds)
python3 -c "import sys; sys.exit(0 if abs($last - $seconds) <= 0.1 else 1)" ||
  fail "the playback ended at $last s of the movie's $seconds s"
counter=$(targets_value "Bar Counter")
[ "$counter" = "Bar: $bars / $bars" ] || fail "at the end of the playback the counter reads \"$counter\", not \"Bar: $bars / $bars\""
# The movie holds its last frame from its end on (ffmpeg decodes none past that frame's start).
at=$(frame_rgb "$(python3 -c "print(min($last, $seconds - 0.15))")")
settle
shot ended
read -r tx ty tw _ <<<"$(box_place 2)"
[ -n "$(python3 "$check" find "$work/ended.ppm" $at "$tx" "$ty" $((tx + tw)) $((ty + 200)))" ] ||
  fail "ended at $last s the Timeline's picture of the page does not show the frame ffmpeg decodes there (rgb $at)"
timeline_button 190
wait_until "the 3D frame to show" box_shown 3
shot ended-frame
shown=$(python3 "$check" centre "$work/ended-frame.ppm" "$cx0" "$cy0" "$cx1" "$cy1")
near "$shown" "$at" || fail "ended at $last s the movie cell's middle is rgb $shown, not the frame ffmpeg decodes there (rgb $at)"
quit_by_close_box
echo "the slide played the movie's $seconds s to $last s, \"$counter\", its movie cell at rgb $shown as ffmpeg decodes it"

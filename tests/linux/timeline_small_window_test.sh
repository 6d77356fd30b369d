#!/usr/bin/env bash
# The Timeline's strip at 640 x 420 beside the Slides column, in the running program under Xvfb:
# a slide set up through the set-up panel the session starts with takes a dropped sound of 70
# seconds (sox), which makes its song 35 bars at 120 BPM (Help > Interface State > Targets reads
# "Bar: 1 / 35", for a counter as wide as a lesson's). With the Timeline and the Slides column shown, the strip's texts (the "Play
# Sections" and "Play Notation" check boxes left of the page's preview, the tempo and the bar
# counter right of it) show as many of their light pixels in a 640 x 420 window as in a wide one,
# all of them beside the preview's white rim: the preview once kept its size and covered them
# ("y Sections", "= 1", "Bar 1").
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$(readlink -f "$3")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

long="$work/Long.wav"
sox -n -r 8000 -c 1 "$long" synth 70 sine 300 2>/dev/null
start_set_up_lesson
show_3d_frame
read -r bx by bw bh <<<"$(box_place 3)"
eval "$(xdotool getwindowgeometry --shell "$win")"
"$dropper" "$win" $((X + bx + bw / 2)) $((Y + by + bh / 2)) "$long" || fail "the window did not take the drop"
await "file(dragdrop,$long) ...OK"
# The counter's total as wide as a lesson's (the drop's own bars are dropped_media_test.sh's).
counter=$(targets_value "Bar Counter")
view_entry 13   # View > Show Geometry View, off: the Timeline
wait_until "the Timeline to show" box_shown 2
view_entry 16   # View > Show Slides/Inspector View
wait_until "the Slides column to show" box_shown 4

# texts NAME: the light pixels (grey 0.9 text and check boxes) of the strip left and right of the
# preview's white rim, in the Timeline box as the program reports it.
texts() {
  /usr/bin/python3 - "$work/$1.ppm" $(box_place 2) <<'PY'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
x, y, w, h = map(int, sys.argv[2:6])
top, bottom = y + 30, y + 165
px = image.load()
white = lambda p: min(p) >= 245
rows = bottom - top
rim = [c for c in range(x, x + w) if sum(white(px[c, r]) for r in range(top, bottom)) >= rows // 4]
if not rim:
    print("Failure: no preview rim in the Timeline's strip")
    sys.exit(1)
light = lambda p: min(p) >= 170 and max(p) - min(p) <= 12 and not white(p)
count = lambda c0, c1: sum(light(px[c, r]) for c in range(c0, c1) for r in range(top, bottom))
print(count(x, rim[0] - 1), count(rim[-1] + 2, x + w), rim[0] - x, rim[-1] - rim[0] + 1)
PY
}
steady wide
read -r wide_left wide_right wide_at wide_preview <<<"$(texts wide)" || fail "$(texts wide)"
xdotool windowsize --sync "$win" 640 420
wait_until "the Timeline to follow the window to 640 x 420" eval 'settle; read -r _ _ tw _ <<<"$(box_place 2)"; [ "${tw:-999}" -lt 400 ]'
steady small
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/small.ppm" "$QV_KEEP_SHOT"
read -r left right at preview <<<"$(texts small)" || fail "$(texts small)"
[ "$left" -ge $((wide_left * 9 / 10)) ] && [ "$left" -gt 100 ] ||
  fail "at 640 x 420 the check boxes left of the preview show $left light pixels, $wide_left in the wide window"
[ "$right" -ge $((wide_right * 9 / 10)) ] && [ "$right" -gt 100 ] ||
  fail "at 640 x 420 the tempo and the counter right of the preview show $right light pixels, $wide_right in the wide window"
quit_by_close_box
echo "the strip's texts show whole at 640 x 420 beside the Slides column ($left and $right light pixels left and right of a preview $preview wide, $wide_left and $wide_right beside one $wide_preview wide in the wide window); the counter read \"$counter\""

#!/usr/bin/env bash
# Labels read at 4.5:1 or more against what is behind them (WCAG 2.1 AA, contrast_check.py), in the
# running program under Xvfb: the octave names under a new 2D keyboard cell's keys (C3, C4 in the
# cell's red, found as the reddish runs of the cell's lower part; its box from the saved slide, read
# by xmllint), and the Object Panel's preset value (View > Object Panel, its Sections tab: the
# light face of its popup box between 140 from the panel's left and 146 from its right, 56 to 71
# above its bottom, where it was written white on that face), with the view's instrument each of
# the four kinds (View > Instrument). The template's white Title and Subtitle against the thin
# outline about their glyphs. Last the Timeline's chord diagrams on its first section's blue block
# (Ctrl+=), the guitar's and bass's thin strings over the block's ramp among them.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
check_dir="$(cd "$(dirname "$0")" && pwd)"

printf 'xcommand( create, moviecell,2d_kb )\n' >"$work/keyboard.txt"
start_saved_lesson "$work/keyboard.txt"
menu Down Down Down Down Down Down Down Down Down Right Return   # File > Batch > Run Batch Script...
await "batch(open,0) ...OK"
save_by_menu
slide=$(slide_file "$song" 1)
n=$(xq "$slide" 'count(/slide/moviecanvas/moviecell[@cell="7"])')
[ "${n:-0}" -ge 1 ] || fail "the slide holds no 2D keyboard after the batch"
box=$(for a in tx0 ty0 tx1 ty1; do xq "$slide" "string(/slide/moviecanvas/moviecell[@cell='7'][$n]/@$a)"; echo; done | tr '\n' ' ')
await_frame "$win" >/dev/null || fail "the lesson's view does not show its 3D frame"
settle
shot page
read -r fx fy fw fh <<<"$(python3 "$check_dir/slide_picture_check.py" frame "$work/page.ppm")" || fail "no slide frame in the window"
labels=$(python3 - "$check_dir" "$work/page.ppm" "$fx" "$fy" "$fw" "$fh" $box <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm_pixels
_, _, pixel = read_ppm_pixels(sys.argv[2])
fx, fy, fw, fh = map(int, sys.argv[3:7])
gx0, gy0, gx1, gy1 = map(float, sys.argv[7:11])
x0, x1 = int(fx + gx0 * fw), int(fx + gx1 * fw)
y0, y1 = int(fy + (1 - gy1) * fh), int(fy + (1 - gy0) * fh)
# The labels lie in the cell's lower half, under the keys; the caption is in its upper part.
ym = (y0 + y1) // 2
red = lambda p: p[0] - max(p[1], p[2]) > 60
cols = sorted({x for y in range(ym, y1) for x in range(x0, x1) if red(pixel(x, y))})
groups, start = [], None
for i, x in enumerate(cols):
    if start is None:
        start = x
    if i + 1 == len(cols) or cols[i + 1] > x + 4:
        groups.append((start, x))
        start = None
for a, b in groups:
    ys = [y for y in range(ym, y1) for x in range(a, b + 1) if red(pixel(x, y))]
    print("octave label %d %d %d %d" % (a - 2, min(ys) - 2, b + 3, max(ys) + 3))
PY
)
[ "$(grep -c . <<<"$labels")" -ge 2 ] || fail "no two octave labels under the 2D keyboard's keys: $labels"
echo "$labels" | python3 "$check_dir/contrast_check.py" "$work/page.ppm" 4.5 >"$work/keys" || fail "$(cat "$work/keys")"

# The template's white Title and Subtitle over the page's grey ramp and the instrument: each text
# found as the light grey pixels inside its cell's box (from the saved slide), read against what lies
# right around its glyphs (contrast_check.py's "halo": white straight on the ramp's grey reads 3.3:1).
cells=()
for t in Title Subtitle; do
  cells+=("$t" $(for a in tx0 ty0 tx1 ty1; do xq "$slide" "string(/slide/moviecanvas/moviecell[@text='$t']/@$a)"; echo; done))
done
[ "${#cells[@]}" = 10 ] || fail "the slide holds no Title and Subtitle cells with boxes: ${cells[*]}"
titles=$(python3 - "$check_dir" "$work/page.ppm" "$fx" "$fy" "$fw" "$fh" "${cells[@]}" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm_pixels
_, _, pixel = read_ppm_pixels(sys.argv[2])
fx, fy, fw, fh = map(int, sys.argv[3:7])
cells = sys.argv[7:]
for k in range(0, len(cells), 5):
    name = cells[k]
    gx0, gy0, gx1, gy1 = map(float, cells[k + 1:k + 5])
    x0, x1 = int(fx + gx0 * fw), int(fx + gx1 * fw)
    y0, y1 = int(fy + (1 - gy1) * fh), int(fy + (1 - gy0) * fh)
    light = lambda p: min(p) > 200 and max(p) - min(p) < 12
    found = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if light(pixel(x, y))]
    if not found:
        print("%s %d %d %d %d" % (name, x0, y0, x1, y1))
        continue
    xs, ys = [x for x, _ in found], [y for _, y in found]
    print("%s %d %d %d %d" % (name, min(xs) - 2, min(ys) - 2, max(xs) + 3, max(ys) + 3))
PY
)
echo "$titles" | python3 "$check_dir/contrast_check.py" "$work/page.ppm" 4.5 halo >"$work/titles" || fail "$(cat "$work/titles")"

: >"$work/preset"
instruments=(keyboard guitar bass drums)
for i in 0 1 2 3; do
  # (menu_keys walks its keys in a k of its own)
  downs=()
  for _ in $(seq 1 "$i"); do downs+=(Down); done
  menu Left Left Left Left Down Down Down Down Right "${downs[@]}" Return   # View > Instrument > ...
  await "drawmode(instrument,${instruments[$i]}) ...OK"
  menu Left Left Left Left Down Return      # View > Object Panel
  wait_until "the Object Panel to show (${instruments[$i]})" box_shown 10
  read -r ox oy ow oh <<<"$(box_place 10)"
  shot "panel-${instruments[$i]}"
  echo "preset value (${instruments[$i]}) $((ox + 140)) $((oy + oh - 71)) $((ox + ow - 146)) $((oy + oh - 56))" |
    python3 "$check_dir/contrast_check.py" "$work/panel-${instruments[$i]}.ppm" 4.5 >>"$work/preset" ||
    fail "$(tail -n 2 "$work/preset")"
  # "Done", at the panel's lower right, closes it (the menus wait while it shows).
  xdotool mousemove --window "$win" $((ox + 360)) $((oy + oh - 30)) click 1
  wait_until "the Object Panel to go (${instruments[$i]})" box_hidden 10
done

# The Timeline (Ctrl+=): the chord diagrams on the first section's block, in its middle column
# between its two bright blue bars, each found as a run of rows holding grey ink (the block's own
# ramp is blue, the keys' and the strings' ink grey).
xdotool key --window "$win" ctrl+equal
wait_until "Ctrl+= to show the Timeline" box_shown 2
shot timeline
read -r lx ly lw lh <<<"$(box_place 2)"
diagrams=$(python3 - "$check_dir" "$work/timeline.ppm" "$lx" "$ly" "$lw" "$lh" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm_pixels
_, _, pixel = read_ppm_pixels(sys.argv[2])
lx, ly, lw, lh = map(int, sys.argv[3:7])
bar = lambda p: p[2] > 200 and max(p[0], p[1]) < 40
spots = [(x, y) for y in range(ly, ly + lh, 2) for x in range(lx, lx + lw // 2, 2) if bar(pixel(x, y))]
if not spots:
    sys.exit(0)
x0 = min(x for x, _ in spots)
x1 = min(x for x, y in spots if x > x0 and not bar(pixel(x + 2, y))) if any(not bar(pixel(x + 2, y)) for x, y in spots) else x0
y0, y1 = min(y for _, y in spots), max(y for _, y in spots)
cx = (x0 + x1) // 2
ink = lambda p: max(p) < 100 and max(p) - min(p) < 25
rows = [y for y in range(y0, y1) if sum(ink(pixel(x, y)) for x in range(cx - 8, cx + 6)) >= 2]
runs, start = [], None
for i, y in enumerate(rows):
    start = y if start is None else start
    if i + 1 == len(rows) or rows[i + 1] > y + 2:
        if y - start >= 6:
            runs.append((start, y))
        start = None
for k, (a, b) in enumerate(runs):
    print("chord diagram %d %d %d %d %d" % (k + 1, cx - 8, a - 1, cx + 6, b + 2))
PY
)
[ "$(grep -c . <<<"$diagrams")" -ge 2 ] || fail "no two chord diagrams on the Timeline's first section block: $diagrams"
echo "$diagrams" | python3 "$check_dir/contrast_check.py" "$work/timeline.ppm" 4.5 >"$work/diagrams" ||
  fail "$(cat "$work/diagrams")"
quit_by_close_box
echo "$(tr '\n' ';' <"$work/keys") $(tr '\n' ';' <"$work/titles") $(tr '\n' ';' <"$work/preset") $(tr '\n' ';' <"$work/diagrams")"

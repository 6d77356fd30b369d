#!/usr/bin/env bash
# New cells made one after the other land apart, and a table moves when dragged by its body, in the
# running program under Xvfb: on a new lesson's title slide a batch script (File > Batch > Run
# Batch Script...) makes a 2D guitar, a chord table and a text cell; the saved slide file (read by
# xmllint) gives each its box, and no two of them share more than a quarter of the smaller one. A
# click on the table selects it; a drag from its body, well away from its centre handle, then
# moves it (the reshape command in the log) by the drag's share of the page, its size kept. The 2D
# guitar's caption reads at 4.5:1 or more against what is behind it. On a second slide (Create >
# Slide, View > Instrument > Guitar) a new 2D guitar keeps clear of the 3D guitar in the page's
# middle: its saved box holds at most a twentieth of the 3D guitar's pixels (the coloured ones
# that change as Arrange > Instrument Layer hides it).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
check_dir="$(cd "$(dirname "$0")" && pwd)"

printf 'xcommand( create, moviecell,2d_gtr )\nxcommand( create, moviecell,table_chord )\nxcommand( create, moviecell,text )\n' >"$work/cells.txt"
printf 'xcommand( create, moviecell,2d_gtr )\n' >"$work/guitar.txt"
start_saved_lesson "$work/cells.txt" "$work/guitar.txt"
menu Down Down Down Down Down Down Down Down Down Right Return   # File > Batch > Run Batch Script...
await "batch(open,0) ...OK"
save_by_menu
slide=$(slide_file "$song" 1)
# boxes: "kind tx0 ty0 tx1 ty1" of every page cell, in page order.
boxes() {
  local n i
  n=$(xq "$slide" 'count(/slide/moviecanvas/moviecell)')
  for ((i = 1; i <= n; i++)); do
    echo "$(xq "$slide" "string(/slide/moviecanvas/moviecell[$i]/@cell)") $(xq "$slide" "string(/slide/moviecanvas/moviecell[$i]/@tx0)") $(xq "$slide" "string(/slide/moviecanvas/moviecell[$i]/@ty0)") $(xq "$slide" "string(/slide/moviecanvas/moviecell[$i]/@tx1)") $(xq "$slide" "string(/slide/moviecanvas/moviecell[$i]/@ty1)")"
  done
}
boxes >"$work/boxes"
python3 - "$work/boxes" <<'PY' >"$work/apart" || fail "$(cat "$work/apart")"
import sys
rows = [l.split() for l in open(sys.argv[1]) if l.strip()]
made = [(int(r[0]), list(map(float, r[1:]))) for r in rows[-3:]]
if [k for k, _ in made] != [8, 5, 0]:
    print("Failure: the last three cells are of the kinds %s, not a 2D guitar, a table and a text" % [k for k, _ in made])
    sys.exit(1)
def area(b): return (b[2] - b[0]) * (b[3] - b[1])
def shared(a, b):
    w, h = min(a[2], b[2]) - max(a[0], b[0]), min(a[3], b[3]) - max(a[1], b[1])
    return w * h if w > 0 and h > 0 else 0.0
names = {8: "2D guitar", 5: "table", 0: "text"}
for i in range(3):
    for j in range(i):
        (ki, a), (kj, b) = made[i], made[j]
        if shared(a, b) > 0.25 * min(area(a), area(b)) + 1e-6:
            print("Failure: the new %s %s lies over the %s %s (%.3f of the page shared)" % (names[ki], a, names[kj], b, shared(a, b)))
            sys.exit(1)
print("; ".join("%s at (%.2f, %.2f)-(%.2f, %.2f)" % ((names[k],) + tuple(b)) for k, b in made))
PY
read -r _ tx0 ty0 tx1 ty1 <<<"$(tail -n 2 "$work/boxes" | head -1)"

# The page's frame in the window (inside its rim), and the table's body a fifth into it from its
# left and halfway up, far from its centre.
await_frame "$win" >/dev/null || fail "the lesson's view does not show its 3D frame"
settle
shot page
read -r fx fy fw fh <<<"$(python3 "$check_dir/slide_picture_check.py" frame "$work/page.ppm")" || fail "no slide frame in the window"
# The 2D guitar's caption ("Untitled", in the cell's red) reads at 4.5:1 or more against what is
# behind it (contrast_check.py): its box is where the reddest pixels of the guitar's cell lie (the
# cell's box from the saved slide, in fractions of the page from its bottom left).
read -r _ gx0 gy0 gx1 gy1 <<<"$(tail -n 3 "$work/boxes" | head -1)"
caption=$(python3 - "$check_dir" "$work/page.ppm" "$fx" "$fy" "$fw" "$fh" "$gx0" "$gy0" "$gx1" "$gy1" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm_pixels
_, _, pixel = read_ppm_pixels(sys.argv[2])
fx, fy, fw, fh = map(int, sys.argv[3:7])
gx0, gy0, gx1, gy1 = map(float, sys.argv[7:11])
x0, x1 = int(fx + gx0 * fw), int(fx + gx1 * fw)
y0, y1 = int(fy + (1 - gy1) * fh), int(fy + (1 - gy0) * fh)
red = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if (lambda p: p[0] - max(p[1], p[2]) > 80)(pixel(x, y))]
if red:
    xs, ys = [p[0] for p in red], [p[1] for p in red]
    print("2D guitar caption %d %d %d %d" % (min(xs) - 4, min(ys) - 3, max(xs) + 5, max(ys) + 4))
PY
)
[ -n "$caption" ] || fail "the 2D guitar shows no red caption on the page"
echo "$caption" | python3 "$check_dir/contrast_check.py" "$work/page.ppm" 4.5 >"$work/contrast" || fail "$(cat "$work/contrast")"
read -r px py <<<"$(python3 -c "
fx, fy, fw, fh = $fx, $fy, $fw, $fh
tx0, ty0, tx1, ty1 = $tx0, $ty0, $tx1, $ty1
print(int(fx + fw * (tx0 + 0.2 * (tx1 - tx0))), int(fy + fh * (1 - (ty0 + 0.5 * (ty1 - ty0)))))")"
# The selecting click lies a few pixels beside where the drag begins, so that the two presses are
# no double click (which would show the table's inspector).
xdotool mousemove --window "$win" $((px + 24)) $((py + 12)) click 1
settle                                      # the click has selected the table
dx=$((fw / 8))
xdotool mousemove --window "$win" "$px" "$py" mousedown 1
for step in 1 2 3 4; do xdotool mousemove --window "$win" $((px + dx * step / 4)) "$py"; done
xdotool mouseup 1
await_start "georeshape(drag_handle,8,"
[ -n "${QV_KEEP_SHOT:-}" ] && { settle; shot moved; convert "$work/moved.ppm" "$QV_KEEP_SHOT"; }
save_by_menu
boxes >"$work/after"
read -r _ nx0 ny0 nx1 ny1 <<<"$(tail -n 2 "$work/after" | head -1)"
moved=$(python3 - "$tx0" "$ty0" "$tx1" "$ty1" "$nx0" "$ny0" "$nx1" "$ny1" "$dx" "$fw" <<'PY'
import sys
a = list(map(float, sys.argv[1:5])); b = list(map(float, sys.argv[5:9])); dx, fw = float(sys.argv[9]), float(sys.argv[10])
want = dx / fw
got = b[0] - a[0]
ok = abs(got - want) < 0.35 * want and abs(b[1] - a[1]) < 0.02 and abs((b[2] - b[0]) - (a[2] - a[0])) < 1e-3
print(("" if ok else "Failure: ") + "the table moved by %.3f of the page across (the drag was %.3f), %.3f up, its width %.3f then %.3f" % (got, want, b[1] - a[1], a[2] - a[0], b[2] - b[0]))
sys.exit(0 if ok else 1)
PY
) || fail "$moved"

# The second slide: its page with and without the 3D instrument layer, then a new 2D guitar on it.
menu Right Right Return                     # Create > Slide
await "create(slide,0) ...OK"
menu Left Left Left Left Down Down Down Down Right Down Return   # View > Instrument > Guitar
await "drawmode(instrument,guitar) ...OK"
await_frame "$win" >/dev/null || fail "the new slide's view does not show its 3D frame"
settle
shot with3d
menu Left Left Left Down Return             # Arrange > Instrument Layer: hidden
await "drawmode(framelayer,1) ...OK"
settle
shot without3d
menu Left Left Left Down Return             # shown again
await_times "drawmode(framelayer,1) ...OK" 2
menu Down Down Down Down Down Down Down Down Down Right Return   # File > Batch > Run Batch Script...
await_times "batch(open,0) ...OK" 2
save_by_menu
slide2=$(slide_file "$song" 2)
n2=$(xq "$slide2" 'count(/slide/moviecanvas/moviecell[@cell="8"])')
[ "${n2:-0}" -ge 1 ] || fail "the second slide holds no 2D guitar after the batch"
guitar2=$(for a in tx0 ty0 tx1 ty1; do xq "$slide2" "string(/slide/moviecanvas/moviecell[@cell='8'][$n2]/@$a)"; echo; done | tr '\n' ' ')
clear=$(python3 - "$check_dir" "$work/with3d.ppm" "$work/without3d.ppm" "$fx" "$fy" "$fw" "$fh" $guitar2 <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm_pixels
_, _, shown = read_ppm_pixels(sys.argv[2])
_, _, hidden = read_ppm_pixels(sys.argv[3])
fx, fy, fw, fh = map(int, sys.argv[4:8])
gx0, gy0, gx1, gy1 = map(float, sys.argv[8:12])
# The 3D guitar's pixels: those the hidden layer changes that are coloured (its wood; the scene's
# grid, which goes with the layer too, is grey), every second pixel of the frame.
def changed(x, y):
    a, b = shown(x, y), hidden(x, y)
    return sum(abs(a[k] - b[k]) for k in range(3)) > 60 and max(a) - min(a) > 40
guitar = [(x, y) for y in range(fy, fy + fh, 2) for x in range(fx, fx + fw, 2) if changed(x, y)]
if len(guitar) < 200:
    print("Failure: hiding the instrument layer changed only %d pixels of the second slide's frame" % len(guitar))
    sys.exit(1)
x0, x1 = fx + gx0 * fw, fx + gx1 * fw
y0, y1 = fy + (1 - gy1) * fh, fy + (1 - gy0) * fh
under = sum(1 for x, y in guitar if x0 <= x < x1 and y0 <= y < y1)
ok = under <= 0.05 * len(guitar)
print("the second slide's new 2D guitar at (%.2f, %.2f)-(%.2f, %.2f) lies over %.0f%% of the 3D guitar" % (gx0, gy0, gx1, gy1, 100.0 * under / len(guitar)))
sys.exit(0 if ok else 1)
PY
) || fail "$clear"
quit_by_close_box
echo "the new cells lie apart: $(cat "$work/apart"); dragged by its body, $moved; $(cat "$work/contrast"); $clear"

#!/usr/bin/env bash
# New cells and the templates' own notation cells keep clear of the 3D instrument, and a notation
# cell's staves read on the page with no floor grid across them, in the running program under
# Xvfb. A slide for each instrument: the first by Create > Slide after the title slide (its
# template, Audio + Guitar or Audio + Bass, brings a notation cell before the slide's scene is
# made); the others by Create > Slide, View > Instrument and a batch script laying the page out as
# the instrument's Audio template. Then a batch script makes a notation cell of that instrument, a
# circle of fifths and a 2D keyboard. The instrument's pixels are those of the page, its cells
# hidden (Arrange > Front Layer), that Arrange > Instrument Layer changes and that are coloured or
# light (its wood and keys; the scene's grid, which goes with the layer, is dark); the saved slide
# (read by xmllint) gives each cell its box, which may hold none of them for the template's cell
# and at most one in a hundred for a new one (a cell too large for the room beside the instrument
# is made smaller to fit there). Inside the notation cells, the page with the instrument layer and
# without it must not differ (the layer's grid stays out of them), and each staff line of the
# template's cell (before the new cells are made), a thin row the cell inks across, reads at 4.5:1
# or more against the rows beside it, every pixel of it counted, and none of it lies over the
# instrument (once the staves crossed the guitar's pale wood at 3.6:1); so does the chord diagram
# under the cell's title, where one is drawn (the set-up bass lesson's bass slide).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
check_dir="$(cd "$(dirname "$0")" && pwd)"

# The lesson: "guitar" (the default), its first slide a Title + Guitar one; "bass", set up through
# the set-up panel the session starts with as Title + Bass (its templates' first tile, then Down
# to the third). The first instrument's slide is the one Create > Slide makes after the title slide (an
# Audio + Guitar or Audio + Bass slide, its template applied before its scene is made); the
# others are laid out again for their instrument by a batch script.
lesson=${3:-guitar}
declare -A submenu=([keyboard]="" [guitar]="Down" [bass]="Down Down")
declare -A notation=([keyboard]=notation_kb [guitar]=notation_gtr [bass]=notation_bass)
if [ "$lesson" = bass ]; then
  instruments=(bass guitar keyboard)
  declare -A layout=([keyboard]=7 [guitar]=6)
else
  instruments=(guitar bass keyboard)
  declare -A layout=([keyboard]=7 [bass]=8)
fi
batches=()
for inst in "${instruments[@]}"; do
  if [ -n "${layout[$inst]:-}" ]; then
    printf 'xcommand( drawmode, movielayout,%s )\n' "${layout[$inst]}" >"$work/$inst-layout.txt"
    batches+=("$work/$inst-layout.txt")
  fi
  printf 'xcommand( create, moviecell,%s )\nxcommand( create, moviecell,table_circle )\nxcommand( create, moviecell,2d_kb )\n' \
    "${notation[$inst]}" >"$work/$inst.txt"
  batches+=("$work/$inst.txt")
done
if [ "$lesson" = bass ]; then
  song="$work/Song.lesson"
  answers=("$song" "${batches[@]}")
  keep_setup_panel=1 start
  press_setup_panel 190 240                 # the templates' first tile; the keys then pick
  xdotool key Down
  choose_in_setup_panel
  wait_until "Choose to save the set-up lesson" log_has_times "file(save,0) ...OK" 1
  await_saves_written
  wait_until "the set-up panel to close after its Choose" box_hidden 9
else
  start_saved_lesson "${batches[@]}"
fi
await_frame "$win" >/dev/null || fail "the lesson's view does not show its 3D frame"
settle
shot page
read -r fx fy fw fh <<<"$(python3 "$check_dir/slide_picture_check.py" frame "$work/page.ppm")" || fail "no slide frame in the window"

n=1
fronts=0
layers=0
batch_runs=0
results=()
run_batch() {
  menu Down Down Down Down Down Down Down Down Down Right Return   # File > Batch > Run Batch Script...
  batch_runs=$((batch_runs + 1))
  await_times "batch(open,0) ...OK" "$batch_runs"
}
toggle_front() {
  menu Left Left Left Return                # Arrange > Front Layer
  fronts=$((fronts + 1))
  await_times "drawmode(framelayer,0) ...OK" "$fronts"
}
toggle_instrument() {
  menu Left Left Left Down Return           # Arrange > Instrument Layer
  layers=$((layers + 1))
  await_times "drawmode(framelayer,1) ...OK" "$layers"
}
for inst in "${instruments[@]}"; do
  n=$((n + 1))
  menu Right Right Return                   # Create > Slide
  await_times "create(slide,0) ...OK" $((n - 1))
  # View > Instrument > the instrument.
  # shellcheck disable=SC2086
  menu Left Left Left Left Down Down Down Down Right ${submenu[$inst]} Return
  await "drawmode(instrument,$inst) ...OK"
  [ -n "${layout[$inst]:-}" ] && run_batch
  await_frame "$win" >/dev/null || fail "the $inst slide's view does not show its 3D frame"
  toggle_front                              # the cells hidden: the instrument and the page alone
  settle
  shot "$inst-with"
  toggle_instrument
  settle
  shot "$inst-without"
  toggle_instrument
  toggle_front
  settle
  shot "$inst-template"                     # the template's cells alone
  toggle_instrument
  settle
  shot "$inst-template-bare"
  toggle_instrument
  run_batch
  settle
  shot "$inst-cells"
  toggle_instrument
  settle
  shot "$inst-cells-bare"
  toggle_instrument
  save_by_menu
  slide=$(slide_file "$song" "$n")
  count=$(xq "$slide" 'count(/slide/moviecanvas/moviecell)')
  boxes=""
  for ((i = 1; i <= count; i++)); do
    for a in cell tx0 ty0 tx1 ty1; do boxes+="$(xq "$slide" "string(/slide/moviecanvas/moviecell[$i]/@$a)") "; done
  done
  # shellcheck disable=SC2086
  result=$(LESSON="$lesson" python3 - "$check_dir" "$work" "$fx" "$fy" "$fw" "$fh" "$inst" $boxes <<'PY'
import os
import sys
from collections import Counter
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm_pixels
work, inst = sys.argv[2], sys.argv[7]
shots = {k: read_ppm_pixels("%s/%s-%s.ppm" % (work, inst, k))[2]
         for k in ("with", "without", "template", "template-bare", "cells", "cells-bare")}
fx, fy, fw, fh = map(int, sys.argv[3:7])
v = sys.argv[8:]
cells = [(int(v[5 * i]), list(map(float, v[5 * i + 1:5 * i + 5]))) for i in range(len(v) // 5)]
def differ(a, b, d=60):
    return sum(abs(a[k] - b[k]) for k in range(3)) > d
def changed(x, y):
    a = shots["with"](x, y)
    return differ(a, shots["without"](x, y)) and (max(a) - min(a) > 40 or min(a) > 160)
body = [(x, y) for y in range(fy, fy + fh, 2) for x in range(fx, fx + fw, 2) if changed(x, y)]
if len(body) < 200:
    print("Failure: hiding the instrument layer changed only %d pixels of the %s slide's frame" % (len(body), inst))
    sys.exit(1)
def lum(c):
    l = [(u / 255.0) / 12.92 if u / 255.0 <= 0.04045 else ((u / 255.0 + 0.055) / 1.055) ** 2.4 for u in c[:3]]
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2]
def contrast(a, b):
    la, lb = lum(a), lum(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)
names = {2: "keyboard notation", 3: "guitar notation", 4: "bass notation", 5: "circle of fifths", 7: "2D keyboard"}
notations = (2, 3, 4)
template = next((i for i, (k, _) in enumerate(cells[:-3]) if k in notations), None)
if template is None:
    print("Failure: the %s slide's template brought no notation cell" % inst)
    sys.exit(1)
if cells[template][0] != {"keyboard": 2, "guitar": 3, "bass": 4}[inst]:
    print("Failure: the %s slide's template brought a %s" % (inst, names.get(cells[template][0], "cell of another kind")))
    sys.exit(1)
said = []
for i in [template] + list(range(len(cells) - 3, len(cells))):
    kind, (x0, y0, x1, y1) = cells[i]
    px0, px1 = fx + x0 * fw, fx + x1 * fw
    py0, py1 = fy + (1 - y1) * fh, fy + (1 - y0) * fh
    under = sum(1 for x, y in body if px0 <= x < px1 and py0 <= y < py1)
    name = ("template's " if i == template else "new ") + names.get(kind, "cell of kind %d" % kind)
    said.append("%s at (%.2f, %.2f)-(%.2f, %.2f) over %.1f%%" % (name, x0, y0, x1, y1, 100.0 * under / len(body)))
    # The template's own staves are laid clear of it when the template is applied (not one pixel of
    # the instrument under them); a new cell too large for the room beside it may keep a hundredth.
    if under > (0 if i == template else 0.01 * len(body)):
        print("Failure: on the %s slide the %s at (%.2f, %.2f)-(%.2f, %.2f) lies over %.0f%% of the instrument"
              % (inst, name, x0, y0, x1, y1, 100.0 * under / len(body)))
        sys.exit(1)
    if kind not in notations:
        continue
    # Inside the cell (a margin off its edges): the instrument layer changes nothing, so no grid
    # line runs there.
    mx, my = 8 + 0.02 * (px1 - px0), 8 + 0.02 * (py1 - py0)
    xa, xb, ya, yb = int(px0 + mx), int(px1 - mx), int(py0 + my), int(py1 - my)
    # The template's cell is read before the new cells, which may lie over it, are made.
    shown, bare = (shots["template"], shots["template-bare"]) if i == template else (shots["cells"], shots["cells-bare"])
    def grid_check(y0, y1):
        # The grid is grey; the layer's coloured marks (the scene's orange target) are not grid.
        grid = sum(1 for y in range(y0, y1) for x in range(xa, xb)
                   if differ(shown(x, y), bare(x, y)) and max(shown(x, y)) - min(shown(x, y)) < 40)
        if grid > 0.001 * (xb - xa) * (y1 - y0):
            print("Failure: on the %s slide the %s shows %d pixels of the instrument layer's grid" % (inst, name, grid))
            sys.exit(1)
    grid_check(ya, yb)
    if i != template:
        continue
    # The staff lines: thin rows inked across a quarter of the cell's width or more, a pixel
    # differing from those three rows above and below (found with the grid's layer hidden); each read against those neighbours (the
    # ground the line is drawn on, page or plate). Staves kept at their height may run past a low
    # box: the rows looked at reach a quarter of the frame beyond it.
    cells_shot = shown
    rows = []
    crossing = 0
    for y in range(max(fy + 4, ya - fh // 4), min(fy + fh - 4, yb + fh // 4)):
        inked = [x for x in range(xa, xb) if differ(bare(x, y), bare(x, y - 3), 90) and differ(bare(x, y), bare(x, y + 3), 90)]
        if len(inked) > 0.25 * (xb - xa):
            # Every inked pixel of the line, also where it would cross the instrument (its wood
            # behind the line, the line and the wood read together).
            crossing += sum(1 for x in inked if changed(x, y))
            ratios = sorted(max(contrast(cells_shot(x, y), cells_shot(x, y - 3)), contrast(cells_shot(x, y), cells_shot(x, y + 3)))
                            for x in inked)
            rows.append((y, ratios[len(ratios) // 2]))
    if len(rows) < 5:
        print("Failure: the %s slide's %s shows %d staff-line rows, not a staff's five" % (inst, name, len(rows)))
        sys.exit(1)
    # Where the staves run past the box, the grid stays out of them too.
    grid_check(max(fy, min(ya, rows[0][0] - 8)), min(fy + fh, max(yb, rows[-1][0] + 8)))
    worst = min(rows, key=lambda r: r[1])
    if worst[1] < 4.5:
        print("Failure: on the %s slide a staff line of the %s (row %d) reads %.2f:1 on the page" % (inst, name, worst[0], worst[1]))
        sys.exit(1)
    if crossing:
        print("Failure: on the %s slide the staff lines of the %s cross the instrument at %d pixels" % (inst, name, crossing))
        sys.exit(1)
    said.append("%d staff-line rows, the faintest %.1f:1" % (len(rows), worst[1]))
    # The chord's title and, under it, its diagram above the staves: bands of grey ink (the orange
    # marker left out) on the ground the cell shows. The diagram, the bands under the title's band
    # near its column, reads at 4.5:1 or more on that ground, as the staves do (it was drawn in
    # the cell's black, 1.4:1 on the set-up bass slide's dark plate). The set-up bass lesson's
    # bass slide shows one.
    # The titles stand over the staves kept at their height, past the top of a low box: the rows
    # looked at go up from the staves while the ground holds most of the row.
    yb = rows[0][0] - 4
    plate = Counter(bare(x, y) for y in range(ya, yb) for x in range(xa, xb)).most_common(1)[0][0]
    ytop = yb
    while ytop > fy + 4 and sum(1 for x in range(xa, xb) if bare(x, ytop - 1) == plate) > 0.5 * (xb - xa):
        ytop -= 1
    def ink(x, y):
        p = bare(x, y)
        return differ(p, plate) and max(p) - min(p) < 40
    bands = []
    for y in range(ytop, yb):
        xs = [x for x in range(xa, xb) if ink(x, y)]
        if xs and bands and y - bands[-1][1] <= 2:
            bands[-1] = [bands[-1][0], y, min(bands[-1][2], xs[0]), max(bands[-1][3], xs[-1])]
        elif xs:
            bands.append([y, y, xs[0], xs[-1]])
    # The title is the first band of a title's height (not the specks round the marker's edge).
    titles = [zi for zi, b in enumerate(bands) if b[1] - b[0] >= 10]
    diagram = []
    if titles:
        title = bands[titles[0]]
        cx, tw = (title[2] + title[3]) / 2.0, title[3] - title[2]
        da, db = max(xa, int(cx - 3 * tw)), min(xb, int(cx + 3 * tw))
        diagram = [bare(x, y) for b in bands[titles[0] + 1:] if b[3] >= da and b[2] < db
                   for y in range(b[0], b[1] + 1) for x in range(max(da, b[2]), min(db, b[3] + 1)) if ink(x, y)]
    if not diagram and os.environ.get("LESSON") == "bass" and inst == "bass":
        print("Failure: the set-up bass slide's %s shows no chord diagram under its title" % name)
        sys.exit(1)
    if diagram:
        ratios = sorted(contrast(p, plate) for p in diagram)
        if ratios[len(ratios) // 2] < 4.5:
            print("Failure: on the %s slide the chord diagram of the %s reads %.2f:1 on its ground"
                  % (inst, name, ratios[len(ratios) // 2]))
            sys.exit(1)
        said.append("its chord diagram (%d pixels) %.1f:1" % (len(diagram), ratios[len(ratios) // 2]))
print("%s: %s" % (inst, "; ".join(said)))
PY
) || fail "$result"
  results+=("$result")
done
quit_by_close_box
printf '%s\n' "${results[@]}"

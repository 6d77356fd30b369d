#!/usr/bin/env bash
# New cells go to a free place of the page, in the running program under Xvfb: a lesson set up as
# Title + Keyboard through the set-up panel the session starts with, then a circle of fifths, a 2D
# keyboard and a keyboard notation cell made one after the other (a batch script of the Create >
# Cell commands), and File > Save. The saved slide (read with xmllint) gives each cell its box:
# none of them meets another, the title's among them (once the notation cell lay over the circle
# of fifths, the 2D keyboard and the title). A screenshot of the page is left in the work folder.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

own_home
song="$work/Song.lesson"
printf 'xcommand( create, moviecell,table_circle )\nxcommand( create, moviecell,2d_kb )\nxcommand( create, moviecell,notation_kb )\n' \
  >"$work/cells.txt"
answers=("$song" "$work/cells.txt")
keep_setup_panel=1 start
press_setup_panel 190 240                   # the templates' first tile, Title + Guitar; the keys then pick
xdotool key Right                           # the tile beside it, Title + Keyboard
choose_in_setup_panel
wait_until "Choose to save the set-up lesson" log_has_times "file(save,0) ...OK" 1
wait_until "the set-up panel to close after its Choose" box_hidden 9
slide=$(slide_file "$song" 1)
[ "$(xq "$slide" "string(/*/moviecanvas/@layout)")" = 1 ] ||
  fail "the set-up slide's template is \"$(xq "$slide" "string(/*/moviecanvas/@layout)")\", not Title + Keyboard (1)"
menu Down Down Down Down Down Down Down Down Down Right Return   # File > Batch > Run Batch Script...
await "batch(open,0) ...OK"
save_by_menu
settle
shot cells
count=$(xq "$slide" 'count(/slide/moviecanvas/moviecell)')
boxes=""
for ((i = 1; i <= count; i++)); do
  for a in cell tx0 ty0 tx1 ty1; do boxes+="$(xq "$slide" "string(/slide/moviecanvas/moviecell[$i]/@$a)") "; done
done
# shellcheck disable=SC2086
result=$(python3 - $boxes <<'PY'
import sys
v = sys.argv[1:]
cells = [(int(v[5 * i]), [float(x) for x in v[5 * i + 1:5 * i + 5]]) for i in range(len(v) // 5)]
names = {0: "text", 2: "keyboard notation", 5: "circle of fifths", 7: "2D keyboard"}
if [k for k, _ in cells[-3:]] != [5, 7, 2]:
    print("Failure: the slide's last cells are of the kinds %s, not a circle of fifths, a 2D keyboard and a notation cell"
          % [k for k, _ in cells])
    sys.exit(1)
if not any(k == 0 for k, _ in cells[:-3]):
    print("Failure: the Title + Keyboard slide has no text cell: %s" % cells)
    sys.exit(1)
def box(b):
    return min(b[0], b[2]), min(b[1], b[3]), max(b[0], b[2]), max(b[1], b[3])
def overlap(a, b):
    a, b = box(a), box(b)
    w, h = min(a[2], b[2]) - max(a[0], b[0]), min(a[3], b[3]) - max(a[1], b[1])
    return w * h if w > 1e-6 and h > 1e-6 else 0.0
said = []
for i in range(len(cells) - 3, len(cells)):
    kind, b = cells[i]
    for j in range(i):
        other_kind, o = cells[j]
        bo = box(o)
        if (bo[2] - bo[0]) * (bo[3] - bo[1]) >= 0.5:
            continue  # a background, no cell's place
        if overlap(b, o) > 0.0:
            print("Failure: the new %s at (%.2f, %.2f)-(%.2f, %.2f) lies over the %s at (%.2f, %.2f)-(%.2f, %.2f)"
                  % (names.get(kind, "cell"), *box(b), names.get(other_kind, "cell of kind %d" % other_kind), *bo))
            sys.exit(1)
    said.append("%s at (%.2f, %.2f)-(%.2f, %.2f)" % ((names.get(kind, "cell"),) + box(b)))
print("each new cell in a free place: " + "; ".join(said))
PY
) || fail "$result"
quit_by_close_box
echo "$result"

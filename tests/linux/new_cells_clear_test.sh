#!/usr/bin/env bash
# New cells keep clear of the 3D instrument, in the running program under Xvfb: on a new slide for
# the instrument (Create > Slide, then View > Instrument > Guitar) a batch script makes a notation
# cell of that instrument, a circle of fifths and a 2D keyboard. The instrument's
# pixels are those of the page that Arrange > Instrument Layer changes and that are coloured (its
# wood and keys; the scene's grid, which goes with the layer, is grey); the saved slide (read by
# xmllint) gives each new cell its box, which may hold at most one in a hundred of them (a cell
# too large for the room beside the instrument is made smaller to fit there).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
check_dir="$(cd "$(dirname "$0")" && pwd)"

instruments=(guitar)
declare -A submenu=([keyboard]="" [guitar]="Down" [bass]="Down Down")
declare -A notation=([keyboard]=notation_kb [guitar]=notation_gtr [bass]=notation_bass)
batches=()
for inst in "${instruments[@]}"; do
  printf 'xcommand( create, moviecell,%s )\nxcommand( create, moviecell,table_circle )\nxcommand( create, moviecell,2d_kb )\n' \
    "${notation[$inst]}" >"$work/$inst.txt"
  batches+=("$work/$inst.txt")
done
start_saved_lesson "${batches[@]}"
await_frame "$win" >/dev/null || fail "the lesson's view does not show its 3D frame"
settle
shot page
read -r fx fy fw fh <<<"$(python3 "$check_dir/slide_picture_check.py" frame "$work/page.ppm")" || fail "no slide frame in the window"

n=1
layers=0
results=()
for inst in "${instruments[@]}"; do
  n=$((n + 1))
  menu Right Right Return                   # Create > Slide
  await_times "create(slide,0) ...OK" $((n - 1))
  # View > Instrument > the instrument.
  # shellcheck disable=SC2086
  menu Left Left Left Left Down Down Down Down Right ${submenu[$inst]} Return
  await "drawmode(instrument,$inst) ...OK"
  await_frame "$win" >/dev/null || fail "the $inst slide's view does not show its 3D frame"
  settle
  shot "$inst-with"
  menu Left Left Left Down Return           # Arrange > Instrument Layer: hidden
  layers=$((layers + 1))
  await_times "drawmode(framelayer,1) ...OK" "$layers"
  settle
  shot "$inst-without"
  menu Left Left Left Down Return           # shown again
  layers=$((layers + 1))
  await_times "drawmode(framelayer,1) ...OK" "$layers"
  menu Down Down Down Down Down Down Down Down Down Right Return   # File > Batch > Run Batch Script...
  await_times "batch(open,0) ...OK" $((n - 1))
  save_by_menu
  slide=$(slide_file "$song" "$n")
  count=$(xq "$slide" 'count(/slide/moviecanvas/moviecell)')
  boxes=""
  for ((i = count - 2; i <= count; i++)); do
    for a in cell tx0 ty0 tx1 ty1; do boxes+="$(xq "$slide" "string(/slide/moviecanvas/moviecell[$i]/@$a)") "; done
  done
  result=$(python3 - "$check_dir" "$work/$inst-with.ppm" "$work/$inst-without.ppm" "$fx" "$fy" "$fw" "$fh" "$inst" $boxes <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm_pixels
_, _, shown = read_ppm_pixels(sys.argv[2])
_, _, hidden = read_ppm_pixels(sys.argv[3])
fx, fy, fw, fh = map(int, sys.argv[4:8])
inst = sys.argv[8]
v = sys.argv[9:]
cells = [(int(v[5 * i]), list(map(float, v[5 * i + 1:5 * i + 5]))) for i in range(3)]
def changed(x, y):
    a, b = shown(x, y), hidden(x, y)
    return sum(abs(a[k] - b[k]) for k in range(3)) > 60 and (max(a) - min(a) > 40 or min(a) > 200)
body = [(x, y) for y in range(fy, fy + fh, 2) for x in range(fx, fx + fw, 2) if changed(x, y)]
if len(body) < 200:
    print("Failure: hiding the instrument layer changed only %d pixels of the %s slide's frame" % (len(body), inst))
    sys.exit(1)
names = {2: "keyboard notation", 3: "guitar notation", 4: "bass notation", 5: "circle of fifths", 7: "2D keyboard"}
said = []
for kind, (x0, y0, x1, y1) in cells:
    px0, px1 = fx + x0 * fw, fx + x1 * fw
    py0, py1 = fy + (1 - y1) * fh, fy + (1 - y0) * fh
    under = sum(1 for x, y in body if px0 <= x < px1 and py0 <= y < py1)
    name = names.get(kind, "cell of kind %d" % kind)
    said.append("%s at (%.2f, %.2f)-(%.2f, %.2f) over %.1f%%" % (name, x0, y0, x1, y1, 100.0 * under / len(body)))
    if under > 0.01 * len(body):
        print("Failure: on the %s slide the new %s at (%.2f, %.2f)-(%.2f, %.2f) lies over %.0f%% of the instrument"
              % (inst, name, x0, y0, x1, y1, 100.0 * under / len(body)))
        sys.exit(1)
print("%s: %s" % (inst, "; ".join(said)))
PY
) || fail "$result"
  results+=("$result")
done
quit_by_close_box
printf '%s\n' "${results[@]}"

#!/usr/bin/env bash
# The page's cells keep clear of the instrument View > Instrument puts on the slide, in the running
# program under Xvfb: a lesson set up by the set-up panel's Choose with its first template (Title +
# Guitar), Create > Slide (an Audio + Guitar slide with the template's guitar notation cell), then
# View > Instrument > Keyboard (once half the keyboard lay under the notation cell). The keyboard's
# pixels are those of the page, its cells hidden (Arrange > Front Layer), that Arrange > Instrument
# Layer changes and that are coloured or light; the slide saved after the switch (read with
# xmllint) gives each cell its box, which may hold none of them; Edit > Undo of the switch gives
# every cell the box it had before it, and Edit > Redo the one the switch gave it. Then the first
# slide, from the Slides column, switched to the keyboard too: its template's Title and Subtitle,
# laid over the guitar and never moved, move clear of the keyboard as well (the title lay over 13%
# of its keys); a text cell made there then is selected by a click and typed into.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/slides_lib.sh"
. "$(dirname "$0")/text_cell_lib.sh"
check_dir="$(cd "$(dirname "$0")" && pwd)"

song="$work/Song.lesson"
answers=("$song")
keep_setup_panel=1 start
choose_in_setup_panel                       # the first template, Title + Guitar
wait_until "Choose to save the set-up lesson" log_has_times "file(save,0) ...OK" 1
await_saves_written
wait_until "the set-up panel to close after its Choose" box_hidden 9
menu Right Right Return                     # Create > Slide: an Audio + Guitar slide, its staves
await "create(slide,0) ...OK"
save_by_menu
slide=$(slide_file "$song" 2)
[ "$(xq "$slide" "string(/*/moviecanvas/@layout)")" = 6 ] ||
  fail "the new slide's template is \"$(xq "$slide" "string(/*/moviecanvas/@layout)")\", not Audio + Guitar (6)"
# boxes FILE: each cell of the saved slide as its kind and box.
boxes() {
  local count i a out=""
  count=$(xq "$1" 'count(/slide/moviecanvas/moviecell)')
  for ((i = 1; i <= count; i++)); do
    for a in cell tx0 ty0 tx1 ty1; do out+="$(xq "$1" "string(/slide/moviecanvas/moviecell[$i]/@$a)") "; done
  done
  echo "$out"
}
before=$(boxes "$slide")

menu Left Left Left Left Down Down Down Down Right Return   # View > Instrument > Keyboard
await "drawmode(instrument,keyboard) ...OK"
save_by_menu
switched=$(boxes "$slide")
# Edit > Undo of the switch, then Edit > Redo (neither logs a line of its own).
undo_menus=$(grep -c '^menubar "Edit"' "$log" || true)
menu Right Return
settle
grep '^menubar "Edit"' "$log" | tail -n +$((undo_menus + 1)) | grep -qF '[Undo Instrument Change,' ||
  fail "Edit's first entry is not the switch's undo: $(grep '^menubar "Edit"' "$log" | tail -1)"
save_by_menu
undone=$(boxes "$slide")
[ "$undone" = "$before" ] || fail "after the switch's undo the cells' boxes are $undone, not those before it: $before"
menu Right Down Return
settle
save_by_menu
redone=$(boxes "$slide")
[ "$redone" = "$switched" ] || fail "after the switch's redo the cells' boxes are $redone, not those it gave: $switched"
# clear_of_keyboard N KINDS BOXES...: slide N's cells (kinds and boxes, as boxes prints them), among
# them one of KINDS (qvSlideCell values, commas between), hold none of the keyboard's pixels; what it found goes to
# $work/clear. The layers' menu entries are awaited by their count so far.
layer_runs=0
clear_of_keyboard() {
  local n=$1 kinds=$2
  shift 2
  await_frame "$win" >/dev/null || fail "the lesson's view does not show its 3D frame"
  settle
  shot cells
  local fx fy fw fh
  read -r fx fy fw fh <<<"$(python3 "$check_dir/slide_picture_check.py" frame "$work/cells.ppm")" || fail "no slide frame in the window"
  menu Left Left Left Return                  # Arrange > Front Layer: the cells hidden
  await_times "drawmode(framelayer,0) ...OK" $((layer_runs + 1))
  settle
  shot with
  menu Left Left Left Down Return             # Arrange > Instrument Layer: the keyboard hidden
  await_times "drawmode(framelayer,1) ...OK" $((layer_runs + 1))
  settle
  shot without
  menu Left Left Left Down Return
  await_times "drawmode(framelayer,1) ...OK" $((layer_runs + 2))
  menu Left Left Left Return
  await_times "drawmode(framelayer,0) ...OK" $((layer_runs + 2))
  layer_runs=$((layer_runs + 2))

  python3 - "$check_dir" "$work" "$fx" "$fy" "$fw" "$fh" "$n" "$kinds" "$@" >"$work/clear" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from ppm import read_ppm_pixels
work = sys.argv[2]
shots = {k: read_ppm_pixels("%s/%s.ppm" % (work, k))[2] for k in ("with", "without")}
fx, fy, fw, fh = map(int, sys.argv[3:7])
slide, kinds = sys.argv[7], [int(k) for k in sys.argv[8].split(",")]
v = sys.argv[9:]
cells = [(int(v[5 * i]), list(map(float, v[5 * i + 1:5 * i + 5]))) for i in range(len(v) // 5)]
def changed(x, y):
    a, b = shots["with"](x, y), shots["without"](x, y)
    return sum(abs(a[k] - b[k]) for k in range(3)) > 60 and (max(a) - min(a) > 40 or min(a) > 160)
body = [(x, y) for y in range(fy, fy + fh, 2) for x in range(fx, fx + fw, 2) if changed(x, y)]
if len(body) < 200:
    print("Failure: hiding the instrument layer changed only %d pixels of slide %s's frame" % (len(body), slide))
    sys.exit(1)
names = {0: "text", 3: "guitar notation", 2: "keyboard notation"}
if not any(k in kinds for k, _ in cells):
    print("Failure: slide %s has no %s cell: %s" % (slide, " or ".join(names.get(k, str(k)) for k in kinds), cells))
    sys.exit(1)
said = []
for kind, (x0, y0, x1, y1) in cells:
    x0, x1, y0, y1 = min(x0, x1), max(x0, x1), min(y0, y1), max(y0, y1)
    if (x1 - x0) * (y1 - y0) >= 0.5:
        continue  # the page's ground, no cell's place
    px0, px1 = fx + x0 * fw, fx + x1 * fw
    py0, py1 = fy + (1 - y1) * fh, fy + (1 - y0) * fh
    under = sum(1 for x, y in body if px0 <= x < px1 and py0 <= y < py1)
    name = names.get(kind, "cell of kind %d" % kind)
    if under:
        print("Failure: on slide %s the %s at (%.2f, %.2f)-(%.2f, %.2f) lies over %.0f%% of the keyboard"
              % (slide, name, x0, y0, x1, y1, 100.0 * under / len(body)))
        sys.exit(1)
    said.append("%s at (%.2f, %.2f)-(%.2f, %.2f)" % (name, x0, y0, x1, y1))
print("slide %s: no cell over the keyboard's %d pixels: %s" % (slide, len(body), "; ".join(said)))
PY
}
# shellcheck disable=SC2086
clear_of_keyboard 2 2,3 $switched || fail "$(cat "$work/clear")"
echo "$(cat "$work/clear"); the switch's undo gave the cells their boxes back, its redo the new ones"

# The first slide, set up as Title + Guitar: its titles lay over the guitar, where the template put
# them, and move clear of the keyboard once it shows.
first_before=$(boxes "$(slide_file "$song" 1)")
show_slides_column
to_slide 1
menu Left Left Left Left Down Down Down Down Right Return   # View > Instrument > Keyboard
await_times "drawmode(instrument,keyboard) ...OK" 2
save_by_menu
first=$(boxes "$(slide_file "$song" 1)")
# shellcheck disable=SC2086
clear_of_keyboard 1 0 $first || fail "$(cat "$work/clear")"
cat "$work/clear"
# The Title and Subtitle read in the order the template laid them: moved together, not the title
# under its subtitle.
python3 - "$first_before" "$first" <<'PY' || fail "the first slide's texts changed their order: before $first_before, after $first"
import sys
def texts(row):
    w = row.split()
    cells = [w[i:i + 5] for i in range(0, len(w) - 4, 5)]
    return [(float(c[2]) + float(c[4])) / 2 for c in cells if c[0] == "0"]
before, after = texts(sys.argv[1]), texts(sys.argv[2])
assert len(before) >= 2 and len(before) == len(after), (before, after)
order = lambda ys: sorted(range(len(ys)), key=lambda i: ys[i])
assert order(before) == order(after), (before, after)
print(f"the texts' heights {before} before, {after} after: in the same order")
PY

# A text cell made on it now (Create > Cell > Text) is selected by a click and typed into.
menu Right Right Down Down Down Down Down Down Down Down Right Down Return
await "create(moviecell,text) ...OK"
save_by_menu
shot keyboard-text
read -r fx fy fw _ <<<"$(python3 "$check_dir/slide_picture_check.py" frame "$work/keyboard-text.ppm")" || fail "no slide frame in the window"
first_slide=$(slide_file "$song" 1)
enter_text_cell "$first_slide" "$(xq "$first_slide" 'count(/slide/moviecanvas/moviecell)')" "$fx" "$fy" "$fw" 0
echo "on the first slide switched to the keyboard, a new text cell $typed_said"
quit_by_close_box

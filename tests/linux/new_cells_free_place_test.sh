#!/usr/bin/env bash
# New cells go to a free place of the page and draw within it, in the running program under Xvfb,
# on every template: the first (Title + Keyboard) set up through the set-up panel the session
# starts with, each other on a new slide (a batch script: Create > Slide and the movielayout verb).
# On each, one cell of each kind is made in turn on the template's own page (a batch script of one
# Create > Cell command: a circle of fifths, a 2D keyboard, a keyboard notation cell, a 2D guitar, a
# chord table, a pointer, a text and a 2D bass), File > Save, a screenshot, and Edit > Undo takes
# it away again. The saved slide (read with xmllint) gives each cell its box: every box lies inside
# the page, and the new one meets no other, the titles among them, unless it was made half its
# size first where no place was free (a notation cell only narrowed, its height kept for its
# staves; once the notation cell lay over the circle of fifths, the 2D keyboard and the title).
# No new cell lies over the slide's number. On a Title + Keyboard page, where no place clear of
# the keyboard is free, the new notation cell keeps the size a new one is given, the page across and
# at least 0.35 high, across the keyboard under the titles (made half as wide, it lay over the
# slide's number). The
# new text cell is clicked, double-clicked and typed into (text_cell_lib.sh: once it could not be
# picked), and a second one keeps clear of it, of the other cells and of the slide's number.
# The saved page's exercise step lists its cells, each once, on every template.
# And each new cell draws within its box: the page's pixels that changed from the template's page
# before any cell was made lie in it, a few pixels beyond for its selection marks
# (new_cells_check.py); a circle of fifths whose box was made smaller drew its whole ring, over the
# title and off the page, and a notation cell in a box lower than its staves ran them past it. QV_TEMPLATES names
# the templates to try (their numbers, the first set up through the panel); the last screenshot
# is kept where QV_KEEP_SHOT names a file.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/text_cell_lib.sh"
here="$(cd "$(dirname "$0")" && pwd)"

song="$work/Song.lesson"
kinds=(table_circle 2d_kb notation_kb 2d_gtr table_chord pointer text 2d_bass)
# The templates by number (0 Title + Guitar, 1 Title + Keyboard, ... 8 Audio + Bass): the first
# set up through the panel, each other on a new slide (Create > Slide, then the movielayout verb).
# shellcheck disable=SC2206
templates=(${QV_TEMPLATES:-1 0 2 3 4 5 6 7 8})
# Each script ends in File > Save's own command: the boxes are read from the saved slide, and a
# save by the menu after each script cost a menu's round trip a cell.
for kind in "${kinds[@]}"; do
  printf 'xcommand( create, moviecell,%s )\nxcommand( file, save,0 )\n' "$kind" >"$work/$kind.txt"
done
answers=("$song")
for t in "${templates[@]}"; do
  if [ "$t" != "${templates[0]}" ]; then
    printf 'xcommand( create, slide,0 )\nxcommand( drawmode, movielayout,%s )\nxcommand( file, save,0 )\n' "$t" \
      >"$work/slide$t.txt"
    answers+=("$work/slide$t.txt")
  fi
  for kind in "${kinds[@]}"; do
    answers+=("$work/$kind.txt")
    [ "$kind" = text ] && answers+=("$work/text.txt")  # a second text cell
  done
done
keep_setup_panel=1 start
press_setup_panel 190 240                   # the templates' first tile, Title + Guitar; the keys then pick
for ((k = 0; k < templates[0]; k++)); do xdotool key Right; done
choose_in_setup_panel
wait_until "Choose to save the set-up lesson" log_has_times "file(save,0) ...OK" 1
await_saves_written
wait_until "the set-up panel to close after its Choose" box_hidden 9
# cell_boxes: each cell of the saved slide as "kind x0 y0 x1 y1", on one line (read by Python's
# XML parser at once: an xmllint run for each value took a tenth of the script's time).
cell_boxes() {
  python3 - "$slide" <<'PY'
import sys, xml.etree.ElementTree as ET
cells = ET.parse(sys.argv[1]).getroot().findall("./moviecanvas/moviecell")
print(" ".join(c.get(a, "") for c in cells for a in ("cell", "tx0", "ty0", "tx1", "ty1")))
PY
}
# batch [CELLS]: File > Batch > Run Batch Script..., the script of answers naming the file, which
# saves the lesson at its end; the script's line comes once it has run. With CELLS, the saved
# slide holds that many cells: the save wrote what the script made.
batches=0
batch() {
  batches=$((batches + 1))
  menu Down Down Down Down Down Down Down Down Down Right Return
  await_times "batch(open,0) ...OK" $batches
  settle
  [ -z "${1:-}" ] || [ "$(xq "$slide" 'count(/slide/moviecanvas/moviecell)')" = "$1" ] ||
    fail "template $t: the batch script's save left $(xq "$slide" 'count(/slide/moviecanvas/moviecell)') cells in the slide, not $1"
}
said=""
n=0
s=0
for t in "${templates[@]}"; do
  s=$((s + 1))
  [ "$s" = 1 ] || batch
  slide=$(slide_file "$song" $s)
  [ "$(xq "$slide" "string(/*/moviecanvas/@layout)")" = "$t" ] ||
    fail "slide $s's template is \"$(xq "$slide" "string(/*/moviecanvas/@layout)")\", not $t"
  # The exercise step lists the page's cells, each once: a page laid out from another template
  # kept the former page's titles in it, which the object panel listed beside the new ones.
  excells=$(xq "$slide" 'count(//excell)') cells=$(xq "$slide" 'count(/slide/moviecanvas/moviecell)')
  unlisted=$(xq "$slide" 'count(/slide/moviecanvas/moviecell[not(@exstepref = //excell/@uuid)])')
  [ "$excells" = "$cells" ] && [ "$unlisted" = 0 ] ||
    fail "template $t: the step lists $excells cells for the page's $cells ($unlisted of them not)"
  settle
  shot "page$t"
  if [ -z "${frame:-}" ]; then
    frame=$(python3 "$here/slide_picture_check.py" frame "$work/page$t.ppm") || fail "no page in the shot: $frame"
  fi
  for kind in "${kinds[@]}"; do
    n=$((n + 1))
    batch $((cells + 1))
    shot "cells$n"
    # Against the template's page as it was set up: an undo leaves the slide's notation selected,
    # which lights its chord title, and the next new cell's selection takes that away again.
    # shellcheck disable=SC2046,SC2086
    result=$(python3 "$here/new_cells_check.py" "$kind" "$work/page$t.ppm" "$work/cells$n.ppm" $frame \
      $(cell_boxes)) || {
      [ -z "${QV_KEEP_SHOT:-}" ] || convert "$work/cells$n.ppm" "$QV_KEEP_SHOT"
      fail "template $t: $result"
    }
    said+="${said:+; }$result"
    if [ "$t" = 1 ] && [ "$kind" = notation_kb ]; then
      [ -z "${QV_KEEP_SHOT:-}" ] || convert "$work/cells$n.ppm" "$QV_KEEP_SHOT-keyboard-staves.png"
      read -r x0 y0 x1 y1 <<<"$(for a in tx0 ty0 tx1 ty1; do
        xq "$slide" "string(/slide/moviecanvas/moviecell[last()]/@$a)"
      done | tr '\n' ' ')"
      awk -v x0="$x0" -v y0="$y0" -v x1="$x1" -v y1="$y1" 'BEGIN {
        l = x0 < x1 ? x0 : x1; w = x1 - x0; h = y1 - y0; if (w < 0) w = -w; if (h < 0) h = -h
        exit !(l > -1e-6 && l < 1e-6 && w > 1 - 1e-6 && h >= 0.35 - 1e-6) }' ||
        fail "template 1: the new notation cell at ($x0, $y0)-($x1, $y1) is not the page across and 0.35 high"
      said+=", the page across"
    fi
    undos=1
    if [ "$kind" = text ]; then
      # A second text cell made at once keeps clear of the first, of every other cell and of the
      # slide's number at the foot of the page (new_cells_check.py's box of it). Then the first is
      # typed into.
      batch $((cells + 2))
      # shellcheck disable=SC2046
      second=$(PYTHONPATH="$here" python3 - $(cell_boxes) <<'PY'
import sys
from new_cells_check import NUMBER as number
v = sys.argv[1:]
cells = [(int(v[i]), [float(x) for x in v[i + 1:i + 5]]) for i in range(0, len(v), 5)]
box = lambda b: (min(b[0], b[2]), min(b[1], b[3]), max(b[0], b[2]), max(b[1], b[3]))
new = box(cells[-1][1])
meet = lambda a, b: min(a[2], b[2]) - max(a[0], b[0]) > 1e-6 and min(a[3], b[3]) - max(a[1], b[1]) > 1e-6
for k, b in [(-1, number)] + [(k, box(b)) for k, b in cells[:-1]]:
    if k in (2, 3, 4) or (b[2] - b[0]) * (b[3] - b[1]) < 0.5:
        if meet(new, b):
            print("Failure: the second text cell at (%.3f, %.3f)-(%.3f, %.3f) lies over %s at (%.3f, %.3f)-(%.3f, %.3f)"
                  % (new + ("the slide's number" if k < 0 else "a cell of kind %d" % k,) + b))
            sys.exit(1)
print("a second text cell at (%.2f, %.2f)-(%.2f, %.2f), clear of the slide's number" % new)
PY
      ) || fail "template $t: $second"
      said+=", $second"
      # shellcheck disable=SC2086
      enter_text_cell "$slide" $(($(xq "$slide" 'count(/slide/moviecanvas/moviecell)') - 1)) ${frame% *} 0
      said+=", the first $typed_said"
      undos=4                               # the two typings, the second cell, then the first
    fi
    # Edit > Undo takes the cell away again: the next kind is made on the template's own page.
    # Each menu waits first on the program's answer to what came before: the last undo's too.
    for ((u = 0; u < undos; u++)); do menu Right Return; done
  done
  said="template $t: $said"
  echo "$said"
  said=""
done
[ -z "${QV_KEEP_SHOT:-}" ] || convert "$work/cells$n.ppm" "$QV_KEEP_SHOT"
quit_by_close_box
echo "each new cell in a free place and within its box, on each of the templates ${templates[*]}"

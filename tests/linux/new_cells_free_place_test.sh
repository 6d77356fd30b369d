#!/usr/bin/env bash
# New cells go to a free place of the page and keep to it, in the running program under Xvfb: a
# lesson set up as Title + Keyboard through the set-up panel the session starts with, then one cell
# of each kind that finds room made in turn (a batch script of one Create > Cell command each: a circle of fifths, a
# 2D keyboard, a keyboard notation cell, a 2D guitar, a chord table, a pointer, a text and a
# 2D bass), each followed by File > Save and a screenshot. The saved slide
# (read with xmllint) gives each cell its box: every box lies inside the page and no new one meets
# another, the title's among them (once the notation cell lay over the circle of fifths, the 2D
# keyboard and the title). And each new cell draws within its box: the page's pixels that changed
# from the shot before lie in it or in the box of the cell made before (whose selection marks went
# away), a few pixels beyond for the marks (new_cells_check.py); a circle of fifths whose box was
# made smaller drew its whole ring, over the title and off the page. The last screenshot is kept
# where QV_KEEP_SHOT names a file.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
here="$(cd "$(dirname "$0")" && pwd)"

own_home
song="$work/Song.lesson"
kinds=(table_circle 2d_kb notation_kb 2d_gtr table_chord pointer text 2d_bass)
answers=("$song")
for kind in "${kinds[@]}"; do
  printf 'xcommand( create, moviecell,%s )\n' "$kind" >"$work/$kind.txt"
  answers+=("$work/$kind.txt")
done
keep_setup_panel=1 start
press_setup_panel 190 240                   # the templates' first tile, Title + Guitar; the keys then pick
xdotool key Right                           # the tile beside it, Title + Keyboard
choose_in_setup_panel
wait_until "Choose to save the set-up lesson" log_has_times "file(save,0) ...OK" 1
wait_until "the set-up panel to close after its Choose" box_hidden 9
slide=$(slide_file "$song" 1)
[ "$(xq "$slide" "string(/*/moviecanvas/@layout)")" = 1 ] ||
  fail "the set-up slide's template is \"$(xq "$slide" "string(/*/moviecanvas/@layout)")\", not Title + Keyboard (1)"
settle
shot cells0
frame=$(python3 "$here/slide_picture_check.py" frame "$work/cells0.ppm") || fail "no page in the shot: $frame"
# cell_boxes: each cell of the saved slide as "kind x0 y0 x1 y1", on one line.
cell_boxes() {
  local count i a line=""
  count=$(xq "$slide" 'count(/slide/moviecanvas/moviecell)')
  for ((i = 1; i <= count; i++)); do
    for a in cell tx0 ty0 tx1 ty1; do line+="$(xq "$slide" "string(/slide/moviecanvas/moviecell[$i]/@$a)") "; done
  done
  echo "$line"
}
said=""
n=0
for kind in "${kinds[@]}"; do
  n=$((n + 1))
  menu Down Down Down Down Down Down Down Down Down Right Return   # File > Batch > Run Batch Script...
  await_times "batch(open,0) ...OK" $n
  save_by_menu
  settle
  settle
  shot "cells$n"
  # shellcheck disable=SC2046,SC2086
  result=$(python3 "$here/new_cells_check.py" "$kind" "$work/cells$((n - 1)).ppm" "$work/cells$n.ppm" $frame \
    $(cell_boxes)) || { [ -z "${QV_KEEP_SHOT:-}" ] || convert "$work/cells$n.ppm" "$QV_KEEP_SHOT"; fail "$result"; }
  said+="${said:+; }$result"
done
[ -z "${QV_KEEP_SHOT:-}" ] || convert "$work/cells$n.ppm" "$QV_KEEP_SHOT"
quit_by_close_box
echo "each new cell in a free place and within its box: $said"

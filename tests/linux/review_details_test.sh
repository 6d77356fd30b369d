#!/usr/bin/env bash
# Two details of the real program under Xvfb, read from the saved files with xmllint: a new
# slide's scene starts its front orthographic view zoomed out three steps from the working size
# (0.48 x 1000 x 1.253^3), and Edit > Timeline > Nudge Forward and Nudge Backward move a selected
# page cell (made by Create > Cell > Text) by a twentieth of the page, its height left alone.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

start_saved_lesson

scene=$(ls "$song"/Geometry/*.xob | head -1)
size=$(xq "$scene" 'string((//ortho)[1]/@size)')
[ -n "$size" ] || fail "the saved scene has no orthographic view"
awk -v s="$size" 'BEGIN { e = 480 * 1.253 ^ 3; exit !(s > e - 0.01 && s < e + 0.01) }' ||
  fail "the front orthographic view's size is $size, not 480 x 1.253^3 (944.27)"

show_3d_frame
# Create > Cell > Text: the ninth item of the Create menu opens the Cell menu, whose second is Text.
menu Right Right Down Down Down Down Down Down Down Down Right Down Return
await "create(moviecell,text) ...OK"
save_by_menu
slide=$(slide_file "$song" 1)
cell='(/slide/moviecanvas/moviecell[@text="Untitled"])[last()]'
x0=$(xq "$slide" "string($cell/@tx0)"); x1=$(xq "$slide" "string($cell/@tx1)"); y0=$(xq "$slide" "string($cell/@ty0)")
[ -n "$x0" ] || fail "the slide holds no new text cell"

# Edit > Timeline, the twelfth item of the Edit menu, then the keys to its item: Nudge Backward is
# the Timeline menu's second, Nudge Forward its third.
timeline() { menu Right Down Down Down Down Down Down Down Down Down Down Down Right "$@" Return; }
timeline Down Down
timeline Down Down
save_by_menu
moved() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { exit !(b - a > d - 0.0001 && b - a < d + 0.0001) }'; }
moved "$x0" "$(xq "$slide" "string($cell/@tx0)")" 0.1 || fail "two Nudge Forward moved the cell's left edge from $x0 to $(xq "$slide" "string($cell/@tx0)"), not by 0.1"
moved "$x1" "$(xq "$slide" "string($cell/@tx1)")" 0.1 || fail "two Nudge Forward moved the cell's right edge from $x1, not by 0.1"
moved "$y0" "$(xq "$slide" "string($cell/@ty0)")" 0 || fail "Nudge Forward moved the cell up or down"

timeline Down                               # Nudge Backward
save_by_menu
moved "$x0" "$(xq "$slide" "string($cell/@tx0)")" 0.05 || fail "Nudge Backward did not move the cell back by 0.05"
quit_by_close_box
echo "the front view started at size $size and the text cell moved by the nudges"

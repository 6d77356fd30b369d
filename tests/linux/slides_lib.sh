# The Slides column of the running program, for the front-end scripts (sourced after
# frontend_lib.sh, whose settle, box_place, shot and view_entry it uses; needs xdotool and
# ImageMagick's convert under the script's X server).

# The Slides column's rows, 65 pixels apart from 63 below the column's top; the shown slide's row
# carries a blue selection bar at the column's left edge (lighter for a slide just made).
slide_row_y() { read -r _ sy _ _ <<<"$(box_place 4)"; echo $((sy + 63 + 65 * ($1 - 1))); }
slide_selected() {
  settle
  shot column
  local sx
  read -r sx _ _ _ <<<"$(box_place 4)"
  [ -n "$sx" ] || return 1
  reading=$(convert "$work/column.ppm" -crop "1x1+$((sx + 5))+$(slide_row_y "$1")" -depth 8 txt:- |
    sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p')
  read -r r _ b <<<"$reading"
  [ -n "$b" ] && [ $((b - r)) -gt 40 ]
}
# to_slide N: a click on the Slides column's row N, then the wait for its selection bar (the
# command's feedback line is logged once for a run of the same answers).
to_slide() {
  settle
  read -r sx _ sw _ <<<"$(box_place 4)"
  xdotool mousemove --window "$win" $((sx + sw / 2)) "$(slide_row_y "$1")" click 1
  wait_until "slide $1 to be the one shown" slide_selected "$1"
}
# show_slides_column: View > Show Slides/Inspector View unless the column shows.
show_slides_column() {
  box_shown 4 && return 0
  settle
  view_entry 16   # View > Show Slides/Inspector View
  wait_until "the Slides column to show" box_shown 4
}
# new_slide: Create > Slide, then the wait for the new slide's row, the second, in the column.
new_slide() {
  menu Right Right Return   # Create > Slide
  await "create(slide,0) ...OK"
  wait_until "the new slide in the Slides column" slide_selected 2
}

# export_image: File > Export > Image, the script's answers naming the next $work/export-N.png (N
# counted in $exports); returns once the file is written and a frame has followed.
export_image() {
  exports=$((${exports:-0} + 1))
  menu Down Down Down Down Down Down Down Down Right Down Down Down Return
  wait_until "File > Export > Image to write export-$exports.png" test -s "$work/export-$exports.png"
  settle
}

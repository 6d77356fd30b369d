#!/usr/bin/env bash
# The 3D frame's viewpoint button in the running program under Xvfb at 1280 x 800: a lesson set up
# with the set-up panel's first template (Title + Guitar) shows the generated guitar in its frame,
# and the viewpoint button is named by the scene's stringed focus ("All Vertical", the whole guitar
# upright, as the template frames it). A press on the button, at the place Help > Interface State >
# Targets gives for it, opens the focus presets (box 11) in two columns; a press on "Neck Frets 0 to
# 5" closes them and names the button so. File > Save keeps the preset in the lesson's scene file
# ("stringedfocus", read with xmllint) as its place in the camera's table of stringed focuses, and
# the lesson opened again names its button by it; the slide's card in the Slides column is then its
# page as the preset shows it, against the slide's File > Export > Image before and after the
# choice (slide_cards_check.py, PIL): the slide's file holds no camera, and the save kept the card of
# the upright guitar. View > Zoom In and a save then make the card the zoomed page, against a third
# export. The slide duplicated then (its row in the
# Slides column clicked, Edit > Duplicate): the view enters the copy on its 3D frame, whose button
# names the preset its source last applied, as the copy's saved scene keeps it; the copy came up on
# the default preset ("All Neck").
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/slides_lib.sh"

# The stringed focus presets in the camera's order (its table of seventeen), the popup lists them
# in that order, down its first column (nine) and on down the second.
stringed_focuses=("All Iso Neck High" "All Iso Body High" "All Iso Neck Low" "All Iso Body Low" "All Horizontal"
                  "All Vertical" "All Neck" "All Body" "Neck Frets 0 to 5" "Neck Frets 5 to 9" "Neck Frets 9 to 14"
                  "Neck Frets 12 to 17" "Neck Frets 17 to 24" "All Neck - High" "All Body - High"
                  "Neck Frets AutoTrack" "Preview")
chosen=8
[ "${stringed_focuses[$chosen]}" = "Neck Frets 0 to 5" ] || fail "the table of focuses is out of order"

# The Targets report's "Viewpoint Button" line: "x y width height, label" of the button, from the
# frame box's top left; read from a new report.
head_line=$'question "Targets" "Target Editable \t= '
reports_past() { [ "$(grep -cF -- "$head_line" "$log" || true)" -gt "$1" ]; }
viewpoint_button() {
  local before
  before=$(grep -cF -- "$head_line" "$log" || true)
  settle
  menu Left Up Right Return
  wait_until "Help > Interface State > Targets to show its report" reports_past "$before"
  awk -v head="$head_line" 'index($0, head) == 1 { n++ } n == '"$((before + 1))"' && /^Viewpoint Button \t= / { print }' "$log" |
    tail -n 1 | sed -E $'s/^Viewpoint Button \t= //'
}

check="$(cd "$(dirname "$0")" && pwd)/slide_cards_check.py"
# export_view N: File > Export > Image of the slide shown, as $work/view-N.png (the answer given).
export_view() {
  local exports
  exports=$(grep -cF -- "file(export,image) ...OK" "$log" || true)
  menu Down Down Down Down Down Down Down Down Right Down Down Down Return   # File > Export > Image
  await_times "file(export,image) ...OK" $((exports + 1))
  [ -s "$work/view-$1.png" ] || fail "File > Export > Image wrote no picture of the slide ($1): $(grep -E "^panel|^question|export" "$log" | tr "\n" " ")"
}

song="$work/Lesson.lesson"
# The answers in turn: the lesson's name for Choose, then each Targets report and each export.
answers=("$song" cancel "$work/view-1.png" cancel "$work/view-2.png")
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
settle
choose_in_setup_panel
await "file(save,0) ...OK"
await_saves_written
frame=$(await_frame "$win") || fail "the view does not show the slide's 3D frame: $frame"

button=$(viewpoint_button)
label=${button#*, }
[ "$label" = "All Vertical" ] || fail "the new guitar's viewpoint button reads \"$button\", not \"All Vertical\""
read -r dx dy dw dh <<<"${button%%,*}"
[ "${dw:-0}" -gt 0 ] && [ "${dh:-0}" -gt 0 ] || fail "the report gives the viewpoint button no place: \"$button\""
export_view 1   # the guitar upright, as the template frames it
settle
read -r fx fy _ _ <<<"$(box_place 3)"
[ -n "$fx" ] || fail "the 3D frame is not among the shown boxes: $boxes"
xdotool mousemove --window "$win" $((fx + dx + dw / 2)) $((fy + dy + dh / 2)) click 1
wait_until "the viewpoint button to open the focus presets" box_shown 11
read -r px py pw ph <<<"$(box_place 11)"
# Two columns of nine rows between the popup's two-pixel margins.
rows=$(( (${#stringed_focuses[@]} + 1) / 2 ))
column=$((chosen / rows)) row=$((chosen % rows))
ex=$((px + 2 + (pw - 4) * (2 * column + 1) / 4))
ey=$((py + ph * (2 * row + 1) / (2 * rows)))
xdotool mousemove --window "$win" "$ex" "$ey" click 1
wait_until "the focus presets to close after the choice" box_hidden 11
button=$(viewpoint_button)
[ "${button#*, }" = "${stringed_focuses[$chosen]}" ] ||
  fail "after the choice the viewpoint button reads \"$button\", not \"${stringed_focuses[$chosen]}\""
export_view 2   # the slide as the chosen preset shows it

save_by_menu
scene="$song/Geometry/Instrument01.xob"
stored=$(xq "$scene" 'string(/geometry/@stringedfocus)')
[ "$stored" = "$chosen" ] || fail "the saved scene keeps the stringed focus \"$stored\", not $chosen: $(grep -o '<geometry [^>]*>' "$scene" | head -1)"
quit_by_close_box

# Opened again, the lesson's button is named by the kept preset.
answers=(cancel "$work/view-3.png")
start "$song"
await "file(open,$song) ...OK"
frame=$(await_frame "$win") || fail "the reopened lesson does not show its 3D frame: $frame"
button=$(viewpoint_button)
[ "${button#*, }" = "${stringed_focuses[$chosen]}" ] ||
  fail "reopened, the viewpoint button reads \"$button\", not \"${stringed_focuses[$chosen]}\""

# Edit > Duplicate (Ctrl+D) of the slide, named by a click on its row in the Slides column.
show_slides_column
to_slide 1
# The slide's card is its page as the chosen preset shows it, not the upright guitar of before the
# choice: the slide's file holds no camera, and its save found it unchanged and kept the card of the
# view before. Read as the card's box against the two exports: view 2, its own, and view 1, the
# upright guitar (0.06 and 0.23 from them; the card kept so was 0.21 and 0.07).
steady card
read -r sx _ sw _ <<<"$(box_place 4)"
cx=$((sx + sw / 2)) cy=$(slide_row_y 1)
verdict=$(/usr/bin/python3 "$check" box "$work/card.ppm" $((cx - 41)) $((cy - 29)) 83 48 "$work/view-" 2 2) ||
  fail "reopened, the slide's card after the viewpoint choice: ${verdict#Failure: }"
echo "reopened, the slide's card after the viewpoint choice: $verdict"
# View > Zoom In moves the camera the same way: after the save the card is the zoomed page (view 3).
view_entry 6   # View > Zoom In
await "zoom(zoomin,0) ...OK"
steady zoomed
export_view 3
save_by_menu
steady card-zoomed
verdict=$(/usr/bin/python3 "$check" box "$work/card-zoomed.ppm" $((cx - 41)) $((cy - 29)) 83 48 "$work/view-" 3 3) ||
  fail "the slide's card after View > Zoom In and a save: ${verdict#Failure: }"
echo "the slide's card after View > Zoom In and a save: $verdict"
xdotool key --window "$win" ctrl+d
await "duplicate() ...OK"
wait_until "the duplicate in the Slides column" slide_selected 2
wait_until "the 3D frame to show the duplicate" box_shown 3
button=$(viewpoint_button)
[ "${button#*, }" = "${stringed_focuses[$chosen]}" ] ||
  fail "the duplicate's viewpoint button reads \"$button\", not its source's \"${stringed_focuses[$chosen]}\""
if [ -n "${QV_KEEP_SHOT:-}" ]; then
  settle
  shot duplicate
  convert "$work/duplicate.ppm" "$QV_KEEP_SHOT"
fi
save_by_menu
copy=$(scene_file "$song" 2)
[ "$copy" != "$scene" ] || fail "the duplicate's scene is its source's file"
stored=$(xq "$copy" 'string(/geometry/@stringedfocus)')
[ "$stored" = "$chosen" ] || fail "the duplicate's saved scene keeps the stringed focus \"$stored\", not $chosen"
quit_by_close_box
echo "the viewpoint button opened the focus presets; \"${stringed_focuses[$chosen]}\" named it, was saved as focus $chosen and read back, and named the duplicate's"

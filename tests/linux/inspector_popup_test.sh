#!/usr/bin/env bash
# A popup entry of the slide's Inspector page in the running program under Xvfb with xdotool:
# tests/linux/data/Scales.lesson opened (no slide), Create > Slide, the side view shown as the
# Inspector (View > Slide Media in Inspector, View > Inspector or Slides) and Inspect > Slide show
# the new slide's "Main" page at the window's right. The "Preset:" row's popup box carries the combo
# arrow at its right end; a click on the arrow pulls the preset choices down (the scripted answer
# picks one), the choice is one inspector command ("inspector(zientry,9) ...OK") and the box shows
# it; Edit > Undo shows the first choice again. A crop of the field, read off screenshots, shows
# the change and its undoing. QV_KEEP_SHOT=<prefix> keeps the shots as <prefix>-before.png,
# -chosen.png and -undone.png.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture="$(dirname "$0")/data/Scales.lesson"
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/inspector_lib.sh"

answers=("Dance")
start "$lesson"
await "file(open,$lesson) ...OK"
eval "$(xdotool getwindowgeometry --shell "$win")"

menu Right Right Return  # Create > Slide
await "create(slide,0) ...OK"
view_entry 16
await "drawmode(sideview,on) ...OK"
view_entry 15
await "drawmode(side_drawmode,inspector) ...OK"
menu Left Left Down Return  # Inspect > Slide
await_times "drawmode(side_drawmode,inspector) ...OK" 2
# The Inspector's column, where the program has laid it (box 6).
wait_until "the Inspector to show" box_shown 6
read -r x5 _ <<<"$(box_place 6)"
strip=$(caption) || fail "the Inspector's caption strip never showed: $strip"
read -r top bottom _ <<<"$strip"

# The grid of the page: rows 20.15 pixels apart under the strip, each field 16 high, the values
# in the second and third of three columns; "Preset:" is the fifth row, its arrow the last 16
# pixels of the field.
row_top() { echo $((bottom + 1 + 2015 * $1 / 100 + 4)); }
field_left=$((x5 + 82))
field_width=140
field_top=$(row_top 4)
# The right end of a row's field, from the last shot.
right_end() {
  convert "$work/shot.ppm" -crop "16x16+$((field_left + field_width - 16))+$(row_top "$1")" +repage rgb:- |
    md5sum | cut -c1-32
}
# The Preset field of a fresh shot (kept as $QV_KEEP_SHOT-<name>.png when asked).
crop() {
  shot
  if [ -n "${QV_KEEP_SHOT:-}" ]; then convert "$work/shot.ppm" "$QV_KEEP_SHOT-$1.png"; fi
  convert "$work/shot.ppm" -crop "${field_width}x16+${field_left}+${field_top}" +repage rgb:- | md5sum | cut -c1-32
}
# The slide's page has drawn once the Preset box's arrow ends its row unlike the Title field the
# first row (the media entry's page before it has input fields in both rows).
preset_arrow_shows() {
  shot
  [ "$(right_end 4)" != "$(right_end 0)" ]
}
wait_until "the slide's page with its Preset arrow" preset_arrow_shows
before=$(crop before)
xdotool mousemove --window "$win" $((field_left + field_width - 8)) $((field_top + 8)) click 1
await_start 'menu "MenuInspectorCombo" ['
grep -F 'menu "MenuInspectorCombo" [' "$log" | grep -qF -- '-> Dance' || fail "the preset menu did not take Dance: $(grep -F MenuInspectorCombo "$log")"
await "inspector(zientry,9) ...OK"
# preset_field_is NAME same|other: a fresh crop of the field, kept as $QV_KEEP_SHOT-NAME.png, is
# (or is not) the first one.
preset_field_is() {
  local now
  now=$(crop "$1")
  if [ "$2" = same ]; then [ "$now" = "$before" ]; else [ "$now" != "$before" ]; fi
}
wait_until "the Preset field to show the choice" preset_field_is chosen other

# Edit's first entry names the command it undoes; the undo reports that command again.
menu Right Return  # Edit > Undo
await_start 'menubar "Edit" [Undo Inspector Change,'
await_times "inspector(zientry,9) ...OK" 2
wait_until "the Preset field to show its first choice again after Edit > Undo" preset_field_is undone same

! grep -q "GLUI:" "$log" || fail "the widget layer complained: $(grep "GLUI:" "$log")"
quit_by_close_box
echo "the Preset arrow pulled its menu down, Dance was one inspector command, and Undo showed the first choice again"

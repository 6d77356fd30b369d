#!/usr/bin/env bash
# Undo and Redo of the set-up panel's Choose give the slide back its template, in the running
# program under Xvfb. The session's new slide has the guitar's title template; its set-up panel is
# given a reference sound through its browse button and the guitar's sound template by the keys
# (the first template clicked, then Down a row at a time), and Choose saves the lesson; then Edit >
# Undo and File > Save, Edit > Redo and File > Save. The slide file (read with xmllint) names after
# the undo the title template the slide had before Choose, and after the redo Choose's again, with
# as many page cells as after Choose. An undo once left Choose's template and its cells.
# Then the set-up panel again (View > Slide Panel) on the guitar's sound template, Down to the
# bass's, and Choose: its undo gives the slide back the guitar's template and the guitar (the slide
# file's instrument, the 3D frame's picture), its redo the bass's again. A template of another
# instrument was once left as Choose laid it by the undo, which put back the guitar: a bass page,
# its bass clef, over a guitar. Last the panel again, another bass (the second of the models'
# gallery) and Choose: its undo gives the slide back the first bass, its redo the second (the model
# swapped in by Choose once stayed through the undo). Both instruments the undos show again keep
# their strings: reading the new model's template into the scene that still showed the old one
# once moved the old one's string curves away.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

song="$work/Song.lesson"
cp "$(dirname "$0")/data/Tone.wav" "$work/Tone.wav"
answers=("$work/Tone.wav" "$song")
keep_setup_panel=1 start
press_setup_panel 287 100   # the reference media's browse button
await_start 'panel open "Select Reference Movie or Audio" '
settle
# The templates take the keys once one is clicked: the first, then Down a row at a time.
press_setup_panel 190 240
xdotool key Down Down Down
settle
shot picked
choose_in_setup_panel
wait_until "Choose to save the set-up lesson" log_has_times "file(save,0) ...OK" 1
await_saves_written
wait_until "the set-up panel to close after its Choose" box_hidden 9
slide=$(slide_file "$song" 1)
# The template's number as the slide file's canvas names it (the sound templates are 6 to 8), and
# its cells, by kind.
layout() { xq "$slide" "string(/*/moviecanvas/@layout)"; }
cells() { xq "$slide" "count(/*/moviecanvas/*)"; }
chosen=$(layout)
chosen_cells=$(cells)
[ "$chosen" = 6 ] || fail "Choose with the guitar's sound template picked gave the slide template \"$chosen\" (not 6)"

edit_step() {
  menu Right "$@"
  settle
}
edit_step Return                # Edit > Undo: the set-up
save_by_menu
undone=$(layout)
shot undone
[ -n "$undone" ] || fail "the slide saved after the undo names no template"
[ "$undone" != "$chosen" ] || fail "the undo of the set-up left the slide its set-up template ($chosen)"
[ "$undone" = 0 ] || fail "the undo of the set-up gave the slide template \"$undone\", not the title template it had (0)"

edit_step Down Return           # Edit > Redo
save_by_menu
redone=$(layout)
shot redone
[ "$redone" = "$chosen" ] || fail "the redo of the set-up gave the slide template \"$redone\", not Choose's ($chosen)"
[ "$(cells)" = "$chosen_cells" ] || fail "the redone slide holds $(cells) page cells, Choose made $chosen_cells"
echo "the slide's template: $chosen after Choose, $undone after its undo, $redone after its redo ($chosen_cells cells)"

# Another instrument's template: the panel shows the slide's (the guitar's sound template) picked,
# the bass's below it.
instrument() { xq "$slide" "string(/*/@instrument)"; }   # 0 the keyboard, 1 the guitar, 2 the bass
# red_pixels SHOT: the pixels of the shot plainly red (a red bass body's). light_pixels SHOT X0 Y0
# X1 Y1: the light grey ones in the box (the strings over a dark neck, its few dots).
pixels() {
  QV_SCRIPTS="$(dirname "$0")" python3 - "$@" <<'PY'
import os, sys
sys.path.insert(0, os.environ["QV_SCRIPTS"])
from ppm import read_ppm
w, h, data = read_ppm(sys.argv[2])
x0, y0, x1, y1 = map(int, sys.argv[3:7]) if len(sys.argv) > 3 else (0, 0, w, h)
n = 0
for y in range(y0, min(y1, h)):
    for x in range(x0, min(x1, w)):
        r, g, b = data[3 * (w * y + x):3 * (w * y + x) + 3]
        if sys.argv[1] == "red":
            n += r > 150 and g < 90 and b < 90
        else:
            n += min(r, g, b) > 170 and max(r, g, b) - min(r, g, b) < 40
print(n)
PY
}
red_pixels() { pixels red "$work/$1.ppm"; }
light_pixels() { pixels light "$work/$1.ppm" "${@:2}"; }
[ "$(instrument)" = 1 ] || fail "the guitar's sound template is played by instrument $(instrument), not the guitar (1)"
guitar_cells=$(cells)
saves=$(grep -cxF "file(save,0) ...OK" "$log" || true)
view_entry 1                    # View > Slide Panel
wait_until "View > Slide Panel to show the set-up panel" box_shown 9
settle
press_setup_panel 190 240
xdotool key Down
settle
shot bass_picked
choose_in_setup_panel
wait_until "Choose to save the lesson" log_has_times "file(save,0) ...OK" $((saves + 1))
await_saves_written
wait_until "the set-up panel to close after its Choose" box_hidden 9
[ "$(layout)" = 8 ] || fail "Choose with the bass's sound template picked gave the slide template \"$(layout)\" (not 8)"
[ "$(instrument)" = 2 ] || fail "the bass's template is played by instrument $(instrument), not the bass (2)"
bass_cells=$(cells)
# stepped SHOT WHAT TEMPLATE INSTRUMENT CELLS KEYS...: Edit and the keys (an undo or a redo), File >
# Save and a shot; the slide file then names the template, the instrument and as many page cells.
stepped() {
  local name=$1 what=$2 template=$3 played=$4 count=$5
  shift 5
  edit_step "$@"
  save_by_menu
  shot "$name"
  [ "$(layout)" = "$template" ] || fail "the $what gave the slide template \"$(layout)\", not $template"
  [ "$(instrument)" = "$played" ] || fail "the $what left instrument $(instrument), not $played"
  [ "$(cells)" = "$count" ] || fail "after the $what the slide holds $(cells) page cells, not $count"
}
stepped bass_undone "undo of the set-up to the bass" 6 1 "$guitar_cells" Return    # Edit > Undo
red_undone=$(red_pixels bass_undone)
# The guitar's neck above the page's score: its six strings, some 330 light pixels as a set-up
# shows it, under 60 (its dots) when it came back without them.
strings_undone=$(light_pixels bass_undone 380 110 620 330)
[ "$strings_undone" -gt 200 ] || fail "the guitar the undo shows again has $strings_undone light pixels along its neck: its strings are gone"
stepped bass_redone "redo of the set-up to the bass" 8 2 "$bass_cells" Down Return  # Edit > Redo
# The bass's body is red, the guitar's wood: the 3D frame shows which.
red_redone=$(red_pixels bass_redone)
[ "$red_redone" -gt 3000 ] || fail "the redone slide's 3D frame shows $red_redone red pixels: no red bass body"
[ "$red_undone" -lt 300 ] || fail "the undone slide's 3D frame shows $red_undone red pixels: the bass's body, not the guitar"
echo "another instrument's template: 8 and the bass after Choose, 6 and the guitar after its undo ($red_undone red pixels, $strings_undone of its strings), 8 and the bass after its redo ($red_redone)"

# Another model of the same instrument: the gallery's second bass.
model() { xq "$slide" "string(/*/@instrmodel)"; }
first_model=$(model)
saves=$(grep -cxF "file(save,0) ...OK" "$log" || true)
view_entry 1                    # View > Slide Panel
wait_until "View > Slide Panel to show the set-up panel" box_shown 9
settle
press_setup_panel 208 430       # the models' second picture
settle
shot model_picked
choose_in_setup_panel
wait_until "Choose to save the lesson" log_has_times "file(save,0) ...OK" $((saves + 1))
await_saves_written
wait_until "the set-up panel to close after its Choose" box_hidden 9
chosen_model=$(model)
[ "$chosen_model" != "$first_model" ] || fail "Choose with the second bass picked left the slide its model $first_model"
edit_step Return                # Edit > Undo: the set-up to the second bass
save_by_menu
shot model_undone
[ "$(model)" = "$first_model" ] || fail "the undo of the set-up to another bass left the slide model $(model), not the one it had ($first_model)"
[ "$(layout)" = 8 ] || fail "the undo of the set-up to another bass changed the template to \"$(layout)\""
edit_step Down Return           # Edit > Redo
save_by_menu
shot model_redone
[ "$(model)" = "$chosen_model" ] || fail "the redo of the set-up to another bass gave the slide model $(model), not Choose's ($chosen_model)"
quit_by_close_box
echo "another model: $chosen_model after Choose, $first_model after its undo, $(model) after its redo"

#!/usr/bin/env bash
# Undo and Redo of the set-up panel's Choose give the slide back its template, in the running
# program under Xvfb. The session's new slide has the guitar's title template; its set-up panel is
# given a reference sound through its browse button and the guitar's sound template by the keys
# (the first template clicked, then Down a row at a time), and Choose saves the lesson; then Edit >
# Undo and File > Save, Edit > Redo and File > Save. The slide file (read with xmllint) names after
# the undo the title template the slide had before Choose, and after the redo Choose's again, with
# as many page cells as after Choose. An undo once left Choose's template and its cells.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

own_home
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
quit_by_close_box
echo "the slide's template: $chosen after Choose, $undone after its undo, $redone after its redo ($chosen_cells cells)"

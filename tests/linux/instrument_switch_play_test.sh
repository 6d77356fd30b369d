#!/usr/bin/env bash
# View > Instrument > Keyboard on a guitar lesson, in the running program under Xvfb at 1280 x 800:
# a lesson set up with the set-up panel's first template (Title + Guitar) switched to the keyboard
# takes the keyboard's cameras (Help > Interface State > Targets names the viewpoint button and
# lists the presets its popup offers: the keyboard's twelve, not the guitar's), and the keyboard
# stays in the 3D frame through Play: its white keys (bright grey, near-neutral, as
# instrument_3d_check.py finds them against the guitar's frame) are in the frame's pixels before
# the play, while the bar counter moves and after the pause. "All Horizontal" of the guitar's
# presets is not offered. The viewpoint popup (a press on the button where the report places it)
# draws a picture of its own beside each preset, the guitar's seventeen and then the keyboard's
# twelve, none blank, no two alike, the keyboard's first not the guitar's (focus_icons_check.py);
# the keyboard's "All Top Horizontal" shows it whole, its black keys along a row of white ones,
# and its black keys and case stay black through the play and after it (the case had turned white).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
check="$(cd "$(dirname "$0")" && pwd)/instrument_3d_check.py"
icons="$(cd "$(dirname "$0")" && pwd)/focus_icons_check.py"

# The keyboard's camera presets, in the order of the camera's table of them.
keyboard_focuses="All Iso Left, All Iso Right, All Top Horizontal, Octave 1, Octave 2, Octave 3, Octave 4, Octave 5, Octave 6, Octave 7, All Top Horz High, Preview"

answers=("$work/Lesson.lesson")
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
settle
choose_in_setup_panel
await "file(save,0) ...OK"
await_saves_written
frame=$(await_frame "$win") || fail "the view does not show the slide's 3D frame: $frame"
presets=$(targets_value "Viewpoint Presets")
[[ "$presets" == "All Iso Neck High, "* ]] || fail "the guitar lesson's viewpoint popup offers \"$presets\", not the guitar's presets"

# Screenshots, a settled frame apart, until two in a row are alike (the camera's move done).
shots_alike() {
  [ -f "$work/$1.ppm" ] && cp "$work/$1.ppm" "$work/previous.ppm"
  settle
  shot "$1"
  [ -f "$work/previous.ppm" ] && cmp -s "$work/$1.ppm" "$work/previous.ppm"
}
steady() {
  rm -f "$work/$1.ppm" "$work/previous.ppm"
  wait_until "two screenshots in a row of the $1 alike" shots_alike "$1"
}
steady guitar
box=$(python3 "$check" frame "$work/guitar.ppm") || fail "${box#Failure: }"

# The viewpoint popup: a press on the button where the Targets report places it (from the frame's
# top left) opens it (box 11); a press on the preset at INDEX of N (two columns, down the first)
# chooses it and closes the popup.
open_viewpoint_popup() {
  local button dx dy dw dh fx fy
  button=$(targets_value "Viewpoint Button")
  read -r dx dy dw dh <<<"${button%%,*}"
  settle
  read -r fx fy _ _ <<<"$(box_place 3)"
  [ -n "$fx" ] && [ "${dw:-0}" -gt 0 ] || fail "no viewpoint button to press: \"$button\" in $boxes"
  xdotool mousemove --window "$win" $((fx + dx + dw / 2)) $((fy + dy + dh / 2)) click 1
  wait_until "the viewpoint popup to open" box_shown 11
}
choose_preset() {
  local px py pw ph rows
  read -r px py pw ph <<<"$(box_place 11)"
  rows=$((($2 + 1) / 2))
  xdotool mousemove --window "$win" $((px + 2 + (pw - 4) * (2 * ($1 / rows) + 1) / 4)) \
    $((py + ph * (2 * ($1 % rows) + 1) / (2 * rows))) click 1
  wait_until "the viewpoint popup to close after the choice" box_hidden 11
  xdotool mousemove --window "$win" 5 790
}
# popup_pictures NAME N: a shot of the open popup, its N pictures read; prints their reading.
popup_pictures() {
  shot "$1"
  [ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/$1.ppm" "$QV_KEEP_SHOT-$1.png"
  python3 "$icons" icons "$work/$1.ppm" $(box_place 11) "$2"
}
open_viewpoint_popup
guitar_pictures=$(popup_pictures guitar-popup 17) || fail "the guitar's viewpoint popup: ${guitar_pictures#Failure: }"
echo "the guitar's viewpoint popup draws its pictures: $(head -n 1 <<<"$guitar_pictures") light pixels"
choose_preset 5 17   # All Vertical, the pose the template frames it in
steady guitar

menu Left Left Left Left Down Down Down Down Right Return   # View > Instrument > Keyboard
await "drawmode(instrument,keyboard) ...OK"
steady keyboard
keys=$(python3 "$check" shown "$work/guitar.ppm" "$work/keyboard.ppm" $box) ||
  fail "after View > Instrument > Keyboard: ${keys#Failure: }"
echo "the keyboard's white keys show in the frame: $keys"
button=$(targets_value "Viewpoint Button")
presets=$(targets_value "Viewpoint Presets")
[ "$presets" = "$keyboard_focuses" ] ||
  fail "after the switch to the keyboard the viewpoint popup offers \"$presets\", not the keyboard's presets"
case "$button" in
  *", Neck Frets "* | *", All Horizontal" | *", All Vertical") fail "after the switch the viewpoint button still names a guitar camera: \"$button\"" ;;
esac
[[ ", $keyboard_focuses," == *", ${button#*, },"* ]] || fail "the viewpoint button reads \"$button\", no keyboard camera"
echo "the keyboard's cameras: the button reads \"${button#*, }\", the popup offers the keyboard's twelve"
open_viewpoint_popup
keyboard_pictures=$(popup_pictures keyboard-popup 12) || fail "the keyboard's viewpoint popup: ${keyboard_pictures#Failure: }"
[ "$(tail -n 1 <<<"$keyboard_pictures")" != "$(tail -n 1 <<<"$guitar_pictures")" ] ||
  fail "the keyboard's first camera picture is the guitar's"
echo "the keyboard's viewpoint popup draws its own pictures: $(head -n 1 <<<"$keyboard_pictures") light pixels"
choose_preset 2 12   # All Top Horizontal
button=$(targets_value "Viewpoint Button")
[ "${button#*, }" = "All Top Horizontal" ] || fail "after the choice the viewpoint button reads \"$button\""
steady top
keys=$(python3 "$check" shown "$work/guitar.ppm" "$work/top.ppm" $box) || fail "All Top Horizontal: ${keys#Failure: }"
read -r kx0 ky0 kx1 ky1 _ <<<"$keys"
runs=$(python3 "$icons" keys "$work/top.ppm" "$kx0" "$ky0" "$kx1" "$ky1") || fail "All Top Horizontal: ${runs#Failure: }"
echo "All Top Horizontal shows the keyboard whole: $runs dark runs along a row of its keys"
# The keys and the case at both ends: their black is kept through the play and after it.
keyboard_place="$((kx0 - 80)) $((ky0 - 10)) $((kx1 + 80)) $((ky1 + 10))"

# Play > Play or Pause (the sixth menu, its third item); the keys stay while the bar counter moves.
menu Right Right Right Right Right Home Down Down Return
await "playback(play,0.0) ...OK"
keys_while_playing() {
  settle
  shot playing
  reading=$(python3 "$check" shown "$work/guitar.ppm" "$work/playing.ppm" $box 2>&1) || return 1
}
wait_until "the keyboard's keys in the frame while it plays" keys_while_playing
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/playing.ppm" "$QV_KEEP_SHOT"
# Past the first frames of the play as well: a later frame of the play still shows them.
shot later
keys=$(python3 "$check" shown "$work/guitar.ppm" "$work/later.ppm" $box) || fail "while playing, later: ${keys#Failure: }"
dark=$(python3 "$check" dark "$work/top.ppm" "$work/later.ppm" $keyboard_place) || fail "while playing: ${dark#Failure: }"
echo "while playing the keyboard keeps its black: $dark"
menu Right Right Right Right Right Home Down Down Return
await_times "playback(play,0.0) ...OK" 2
steady paused
keys=$(python3 "$check" shown "$work/guitar.ppm" "$work/paused.ppm" $box) || fail "after the pause: ${keys#Failure: }"
dark=$(python3 "$check" dark "$work/top.ppm" "$work/paused.ppm" $keyboard_place) || fail "after the pause: ${dark#Failure: }"
presets=$(targets_value "Viewpoint Presets")
[ "$presets" = "$keyboard_focuses" ] || fail "after the play the viewpoint popup offers \"$presets\""
quit_by_close_box
echo "the keyboard stayed in the frame through Play and the pause, with its own cameras"

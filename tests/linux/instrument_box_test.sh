#!/usr/bin/env bash
# The on-screen instrument in the real program under Xvfb, its window at 1280 x 800: View > "Show
# Instrument" shows the Instrument box at the view's centre with the dashboard and the keyboard of
# 8 octaves from C-1 (56 white keys); a press on a white key lights it in the highlight's blue and
# its release puts it out; the caption's dot opens the instrument menu (the main menu keeps only its
# safe items while the box shows): its Guitar draws the neck where the keys were, with its inlays at
# frets 3 to 21 and two at fret 12, spaced as equal temperament puts them, and its Bass shows the
# bass neck; once Escape has closed the box, File > Export > Instrument Focus puts the bass's
# preview preset line on the clipboard. A click outside the shown box does what it does without
# it: on the Slides column's first card (its selection bar moves there from the second slide,
# made by Create > Slide before the box showed) and on the Transport's play button (found in the
# screenshot by transport_check.py), which plays. The screenshots are
# read by instrument_box_check.py; the guitar's is kept when QV_KEEP_SHOT names a file. Quits by
# the close box.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
# Absolute paths: the program runs in the scratch folder (below).
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/slides_lib.sh"
check="$(cd "$(dirname "$0")" && pwd)/instrument_box_check.py"

# The instrument menu's answer. The program runs in the scratch folder, so that nothing it might
# write lands where the test was started.
# Create > Slide first asks where the new lesson is saved.
answers=("$work/Lesson.lesson" "Guitar" "Bass")
cd "$work"
start
xdotool windowsize --sync "$win" 1280 800
# The menu bar takes clicks once the window has handled its new size and drawn at it.
settle

# A new home sends the computer keys to the instrument, whose HUD then hangs over the box and
# would cover part of the neck: the keys go elsewhere for this script, before the box shows.
view_entry 4    # View > Computer Keys Play the Instrument
await "drawmode(alphanumerictarget,instrument) ...OK"
# A second slide, the Slides column shown: its first card is clicked with the box shown (below).
show_slides_column
new_slide
view_entry 17   # View > Show Instrument
await "drawmode(instrvisible,on) ...OK"
# instrument_menu: a click on the caption's dot, 12 pixels inside the box's right edge in the middle
# of the caption's 20 rows at its top, the box where the program shows it, opens the instrument menu.
instrument_menu() {
  settle
  read -r bx by bw _ <<<"$(box_place 5)"
  [ -n "$bx" ] || fail "the Instrument box is not among the shown boxes: $boxes"
  xdotool mousemove --window "$win" $((bx + bw - 12)) $((by + 10)) click 1
}
# Every screenshot below is of a frame drawn after what the script did (settle).
settle
shot keys
key=$(python3 "$check" keys "$work/keys.ppm") || fail "${key#Failure: }"
read -r kx ky <<<"$key"
echo "the keyboard's white key 28 at ($kx, $ky)"

# The key stays lit while the button is held; the release over the box lets it go.
xdotool mousemove --window "$win" "$kx" "$ky" mousedown 1
settle
shot pressed
xdotool mouseup 1
reading=$(python3 "$check" lit "$work/pressed.ppm" "$kx" "$ky") || fail "${reading#Failure: }"
echo "$reading"
settle
shot released
reading=$(python3 "$check" unlit "$work/released.ppm" "$kx" "$ky") || fail "${reading#Failure: }"
echo "$reading"

instrument_menu
await_start 'menu "MenuColumnTrack" ['
await "drawmode(instrument,guitar) ...OK"
settle
shot guitar
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/guitar.ppm" "$QV_KEEP_SHOT"
reading=$(python3 "$check" frets "$work/guitar.ppm") || fail "${reading#Failure: }"
echo "$reading"

# The menu again, answered "Bass" by the script: the bass neck has the inlays of a guitar's.
instrument_menu
await 'menu "MenuColumnTrack" [Keyboard, Guitar (checked), Bass, Drums] -> Bass'
await "drawmode(instrument,bass) ...OK"
settle
shot bass
reading=$(python3 "$check" frets "$work/bass.ppm") || fail "bass: ${reading#Failure: }"
echo "bass: $reading"

# Outside the box a click does what it does without it: the first card shows the first slide, and
# the Transport's play button plays.
to_slide 1
settle
shot outside
eval "$(python3 "$(dirname "$check")/transport_check.py" "$work/outside.ppm" 17 12)"
window_h=$(xdotool getwindowgeometry --shell "$win" | sed -n 's/^HEIGHT=//p')
xdotool mousemove --window "$win" "$play_x" $((window_h - 17)) click 1
await "playback(play,0.0) ...OK"
xdotool mousemove --window "$win" "$play_x" $((window_h - 17)) click 1
settle
echo "with the box shown, a click on the first card showed the first slide, one on play played"

# Escape closes the box, and the menu is whole again. File > Export > Instrument Focus (the
# developer menu's Export Instr Focus runs the same item): the camera's pose as one line of the
# stringed instruments' preview preset, on the clipboard.
xdotool key --window "$win" Escape
wait_until "the Instrument box to close after Escape" box_hidden 5
menu Down Down Down Down Down Down Down Down Right Down Down Down Down Down Down Return
# The item has put its line on the clipboard once the key and what it posted are handled.
settle
focus=$(xclip -o -selection clipboard 2>/dev/null || true)
case "$focus" in
  "QvInstrFocus( NULL, QV_STRINGED_FOCUS_PREVIEW,"*",") echo "the focus line: ${focus:0:60}..." ;;
  *) fail "File > Export > Instrument Focus put no preview preset line on the clipboard: \"$focus\"" ;;
esac
quit_by_close_box

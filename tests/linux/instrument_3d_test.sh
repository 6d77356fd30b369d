#!/usr/bin/env bash
# The 3D keyboard in the running program under Xvfb, its window at 1280 x 800: the slide's 3D frame
# (the work box switched to it) changes once View > Instrument > Keyboard has put the generated
# keyboard in it (its white keys among the changed pixels); with View > "Computer Keys Play the
# Instrument" on (as a session starts), holding "," plays C4 and its 3D key lights: the pixels that
# change lie inside the keyboard, are one key's worth and blue-violet (the note materials). The screenshots are read by instrument_3d_check.py; the lit
# one is kept when QV_KEEP_SHOT names a file. Quits by the close box.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
check="$(cd "$(dirname "$0")" && pwd)/instrument_3d_check.py"

answers=()
cd "$work"
start
xdotool windowsize --sync "$win" 1280 800
# The menus and the screenshots are used once the window has handled its new size and drawn at it.
settle
frame=$(await_frame "$win") || fail "the view does not show the slide's 3D frame: $frame"
# The empty slide's picture is of a frame drawn after all that came before.
settle
shot empty
box=$(python3 "$check" frame "$work/empty.ppm") || fail "${box#Failure: }"

# View > Instrument > Keyboard: the View menu's fifth entry opens the submenu on its first entry.
menu Left Left Left Left Down Down Down Down Right Return
await "drawmode(instrument,keyboard) ...OK"
# The frame has settled once two screenshots in a row, each of a frame drawn after the last (the
# camera's animation moves it on between them), are alike and show the keyboard.
keyboard=""
keyboard_settled() {
  [ -f "$work/shown.ppm" ] && cp "$work/shown.ppm" "$work/previous.ppm"
  settle
  shot shown
  keyboard=$(python3 "$check" shown "$work/empty.ppm" "$work/shown.ppm" $box) &&
    cmp -s "$work/shown.ppm" "$work/previous.ppm"
}
wait_until "the frame to settle on the keyboard (instrument_3d_check.py shown; two frames alike)" keyboard_settled
read -r kx0 ky0 kx1 ky1 kn <<<"$keyboard"
echo "the keyboard changed $kn pixels of the frame, its white keys within ($kx0,$ky0)-($kx1,$ky1)"

# View > "Computer Keys Play the Instrument" is on from the start (a press of it would switch it
# off): holding "," plays C4 at once.
shot before
xdotool keydown comma
settle
shot lit
xdotool keyup comma
if [ -n "${QV_KEEP_SHOT:-}" ]; then convert "$work/lit.ppm" "$QV_KEEP_SHOT"; fi
reading=$(python3 "$check" lit "$work/before.ppm" "$work/lit.ppm" $box "$kx0" "$ky0" "$kx1" "$ky1") || fail "${reading#Failure: }"
echo "\",\" lit its key: $reading"
quit_by_close_box

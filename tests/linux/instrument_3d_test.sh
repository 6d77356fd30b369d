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

own_home
answers=()
cd "$work"
start
xdotool windowsize --sync "$win" 1280 800
sleep 1
shot() { xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$work/$1.ppm"; }
frame=$(await_frame "$win") || fail "the view does not show the slide's 3D frame: $frame"
# The frame settles (its previews drawn) before the empty slide's picture is taken.
sleep 2
shot empty
box=$(python3 "$check" frame "$work/empty.ppm") || fail "${box#Failure: }"

# View > Instrument > Keyboard: the View menu's fifth entry opens the submenu on its first entry.
menu Left Left Left Left Down Down Down Down Right Return
await "drawmode(instrument,keyboard) ...OK"
# The frame has settled once two screenshots in a row are alike.
keyboard=""
for _ in $(seq 1 100); do
  sleep 0.3
  [ -f "$work/shown.ppm" ] && cp "$work/shown.ppm" "$work/previous.ppm"
  shot shown
  if keyboard=$(python3 "$check" shown "$work/empty.ppm" "$work/shown.ppm" $box) &&
     cmp -s "$work/shown.ppm" "$work/previous.ppm"; then break; fi
done
case "$keyboard" in Failure:*) fail "${keyboard#Failure: }" ;; esac
read -r kx0 ky0 kx1 ky1 kn <<<"$keyboard"
echo "the keyboard changed $kn pixels of the frame, its white keys within ($kx0,$ky0)-($kx1,$ky1)"

# View > "Computer Keys Play the Instrument" is on from the start (a press of it would switch it
# off): holding "," plays C4 at once.
shot before
xdotool keydown comma
reading=""
for _ in $(seq 1 50); do
  shot lit
  if reading=$(python3 "$check" lit "$work/before.ppm" "$work/lit.ppm" $box "$kx0" "$ky0" "$kx1" "$ky1"); then break; fi
  sleep 0.2
done
xdotool keyup comma
if [ -n "${QV_KEEP_SHOT:-}" ]; then convert "$work/lit.ppm" "$QV_KEEP_SHOT"; fi
case "$reading" in Failure:*) fail "${reading#Failure: }" ;; esac
echo "\",\" lit its key: $reading"
quit_by_close_box

#!/usr/bin/env bash
# The 3D guitar and bass in the running program under Xvfb, its window at 1280 x 800: the slide's 3D
# frame (the work box switched to it) changes once View > Instrument > Guitar has put the generated
# guitar in it, and a played note lights one of its dot notes (a few pixels inside the guitar
# turning blue-violet, the note materials); View > Instrument > Bass then shows a bass, which
# differs from both the empty slide and the guitar. The screenshots are read by
# stringed_3d_check.py; the guitar's lit one is kept when QV_KEEP_SHOT names a file. Quits by the
# close box.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
check="$(cd "$(dirname "$0")" && pwd)/stringed_3d_check.py"

answers=()
cd "$work"
start
xdotool windowsize --sync "$win" 1280 800
settle
shot() { xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$work/$1.ppm"; }
# steady_shot NAME: after a frame drawn since the last one, a shot ($work/NAME.ppm) alike to the one
# before it: the view has stopped changing.
steady_shot() {
  settle
  [ -f "$work/$1.ppm" ] && cp "$work/$1.ppm" "$work/previous.ppm"
  shot "$1"
  cmp -s "$work/$1.ppm" "$work/previous.ppm"
}
# await_frame runs in this shell, not in a $(...): the work-view switch it may make settles, and
# its count of answers must stay this shell's.
await_frame "$win" >"$work/frame" || fail "the view does not show the slide's 3D frame: $(<"$work/frame")"
frame=$(<"$work/frame")
rm -f "$work/empty.ppm" "$work/previous.ppm"
wait_until "the empty slide's frame to stop changing" steady_shot empty
box=$(python3 "$check" frame "$work/empty.ppm") || fail "${box#Failure: }"

# Shows the instrument of the View > Instrument entry (one Down past Keyboard per entry) and waits
# until it shows and two screenshots in a row, a frame apart, are alike; the changed region in
# $shown. In this shell, not a $(...): the menu's settles count here.
shown=""
instrument_steady() {
  steady_shot "$1" || return 1
  shown=$(python3 "$check" shown "$work/empty.ppm" "$work/$1.ppm" $box)
}
show() {
  local name=$1 downs=$2
  local keys=(Left Left Left Left Down Down Down Down Right)
  for _ in $(seq 1 "$downs"); do keys+=(Down); done
  menu "${keys[@]}" Return
  await "drawmode(instrument,$name) ...OK"
  rm -f "$work/$name.ppm" "$work/previous.ppm"
  wait_until "the $name to show in the frame and stop changing" instrument_steady "$name"
}

show guitar 1
guitar=$shown
case "$guitar" in Failure:*) fail "guitar: ${guitar#Failure: }" ;; esac
read -r gx0 gy0 gx1 gy1 gn <<<"$guitar"
echo "the guitar changed $gn pixels of the frame, within ($gx0,$gy0)-($gx1,$gy1)"

# "Computer Keys Play the Instrument" is on from the start: holding "," plays its note on the neck.
shot before
# The key is held until the note lights (the view draws it as the note sounds).
xdotool keydown comma
reading=""
dot_lit() {
  shot lit
  reading=$(python3 "$check" lit "$work/before.ppm" "$work/lit.ppm" $box "$gx0" "$gy0" "$gx1" "$gy1")
}
wait_until "\",\" to light a dot note of the guitar" dot_lit
xdotool keyup comma
if [ -n "${QV_KEEP_SHOT:-}" ]; then convert "$work/lit.ppm" "$QV_KEEP_SHOT"; fi
case "$reading" in Failure:*) fail "${reading#Failure: }" ;; esac
echo "\",\" lit a dot note: $reading"

show bass 2
bass=$shown
case "$bass" in Failure:*) fail "bass: ${bass#Failure: }" ;; esac
other=$(python3 "$check" differ "$work/guitar.ppm" "$work/bass.ppm" $box) || fail "${other#Failure: }"
echo "the bass changed ${bass##* } pixels of the frame; against the guitar: $other"
quit_by_close_box

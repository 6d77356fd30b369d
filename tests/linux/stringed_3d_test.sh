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

own_home
answers=()
cd "$work"
start
xdotool windowsize --sync "$win" 1280 800
sleep 1
shot() { xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$work/$1.ppm"; }
# await_frame runs in this shell, not in a $(...): the work-view switch it may make settles, and
# its count of answers must stay this shell's.
await_frame "$win" >"$work/frame" || fail "the view does not show the slide's 3D frame: $(<"$work/frame")"
frame=$(<"$work/frame")
sleep 2
shot empty
box=$(python3 "$check" frame "$work/empty.ppm") || fail "${box#Failure: }"

# Shows the instrument of the View > Instrument entry (one Down past Keyboard per entry) and waits
# until two screenshots in a row are alike; prints the changed region.
show() {
  local name=$1 downs=$2 reading=""
  local keys=(Left Left Left Left Down Down Down Down Right)
  for _ in $(seq 1 "$downs"); do keys+=(Down); done
  menu "${keys[@]}" Return
  await "drawmode(instrument,$name) ...OK"
  rm -f "$work/$name.ppm" "$work/previous.ppm"
  for _ in $(seq 1 100); do
    sleep 0.3
    [ -f "$work/$name.ppm" ] && cp "$work/$name.ppm" "$work/previous.ppm"
    shot "$name"
    if reading=$(python3 "$check" shown "$work/empty.ppm" "$work/$name.ppm" $box) &&
       cmp -s "$work/$name.ppm" "$work/previous.ppm"; then break; fi
  done
  echo "$reading"
}

guitar=$(show guitar 1)
case "$guitar" in Failure:*) fail "guitar: ${guitar#Failure: }" ;; esac
read -r gx0 gy0 gx1 gy1 gn <<<"$guitar"
echo "the guitar changed $gn pixels of the frame, within ($gx0,$gy0)-($gx1,$gy1)"

# "Computer Keys Play the Instrument" is on from the start: holding "," plays its note on the neck.
shot before
xdotool keydown comma
reading=""
for _ in $(seq 1 50); do
  shot lit
  if reading=$(python3 "$check" lit "$work/before.ppm" "$work/lit.ppm" $box "$gx0" "$gy0" "$gx1" "$gy1"); then break; fi
  sleep 0.2
done
xdotool keyup comma
if [ -n "${QV_KEEP_SHOT:-}" ]; then convert "$work/lit.ppm" "$QV_KEEP_SHOT"; fi
case "$reading" in Failure:*) fail "${reading#Failure: }" ;; esac
echo "\",\" lit a dot note: $reading"

bass=$(show bass 2)
case "$bass" in Failure:*) fail "bass: ${bass#Failure: }" ;; esac
other=$(python3 "$check" differ "$work/guitar.ppm" "$work/bass.ppm" $box) || fail "${other#Failure: }"
echo "the bass changed ${bass##* } pixels of the frame; against the guitar: $other"
quit_by_close_box

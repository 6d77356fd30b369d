#!/usr/bin/env bash
# While a slide plays, the playing chord's title over a notation cell is ringed by the radar, and
# the ring leaves the page under it seen: the lesson (qv_notation_lesson) is a red notation cell with
# two chord changes over its staff. At rest the first change's title is lit yellow on its plate;
# Space plays the slide and, while the program reports it playing, the square the radar takes round
# that title (three of the title's plate heights a side) is compared, pixel by pixel, with the same
# square at rest: the radar's frames were once opaque grey tiles stretched over it, a blurred grey
# square moving with the playing chord, where a ring changes a small part of it
# (playing_ring_check.py). QV_KEEP_SHOT names a file to keep the two screenshots beside.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
lessonmaker=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/frontend_lib.sh"
. "$here/frame_lib.sh"

lesson=$("$lessonmaker" "$work") || fail "the lesson could not be written"
start "$lesson"
await "file(open,$lesson) ...OK"
await_frame "$win" >/dev/null || fail "the lesson's view does not show its 3D frame"
# The page draws over the frames after the window shows: shot until the yellow title is found.
titled() { settle; shot "$1"; reading=$(python3 "$here/playing_ring_check.py" "$work/$1.ppm") ; }
wait_until "the first change's yellow title at rest" titled rest
playing_is() { settle; [ "${boxes##* playing }" = "$1" ]; }
xdotool key --window "$win" space
wait_until "the slide to play" playing_is 1
# Two frames into the playback the radar rings the first change (its first bar plays two seconds).
settle
shot playing
playing_is 1 || fail "the slide stopped playing before its screenshot"
xdotool key --window "$win" space
wait_until "the playback to pause" playing_is 0
if [ -n "${QV_KEEP_SHOT:-}" ]; then
  convert "$work/rest.ppm" "$QV_KEEP_SHOT-rest.png"
  convert "$work/playing.ppm" "$QV_KEEP_SHOT-playing.png"
fi
quit_by_close_box
reading=$(python3 "$here/playing_ring_check.py" "$work/rest.ppm" "$work/playing.ppm") || fail "${reading#Failure: }"
echo "the playing chord's radar $reading"

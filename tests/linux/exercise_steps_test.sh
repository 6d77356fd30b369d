#!/usr/bin/env bash
# A slide presented step by step, in the running program under Xvfb: the lesson
# tests/linux/data/ExerciseSteps.lesson (made by data/make_exercise_lesson.sh) has two exercise
# steps, each recording one picture cell of its own colour, red for the first, blue for the second.
# At start the first step is active: the frame shows the red cell and not the blue one. Play >
# "Next Exercise Step" makes the second step active: the blue cell shows and the red one is gone.
# The window is read with xwd and ImageMagick, and exercise_steps_check.py counts the colours; the
# screenshots are kept when QV_KEEP_SHOT names a prefix.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

checker="$(dirname "$0")/exercise_steps_check.py"
# look STEP: the check of a screenshot (after a settle: of a frame drawn after what the script
# did); prints its reading.
look() {
  local reading=""
  xwd -silent -id "$win" | convert xwd:- -depth 8 ppm:"$work/$1.ppm"
  reading=$(/usr/bin/python3 "$checker" "$work/$1.ppm" "$1") || true
  [ -n "${QV_KEEP_SHOT:-}" ] && cp "$work/$1.ppm" "$QV_KEEP_SHOT-$1.ppm"
  echo "$reading"
}

answers=()
start "$lesson"
frame=$(await_frame "$win") || fail "the lesson's view does not show its 3D frame: $frame"
settle
reading=$(look first)
case "$reading" in Failure:*) fail "at start: ${reading#Failure: }" ;; esac
echo "first step: $reading"

# Play is the sixth menu; "Next Exercise Step" its eleventh entry.
menu Right Right Right Right Right Down Down Down Down Down Down Down Down Down Down Return
await "playback(goto_exstep_next,0.0) ...OK"
settle
reading=$(look second)
case "$reading" in Failure:*) fail "after Next Exercise Step: ${reading#Failure: }" ;; esac
echo "second step: $reading"
quit_by_close_box

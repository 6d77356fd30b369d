#!/usr/bin/env bash
# The Timeline in the running program under Xvfb. A new lesson opens the work box on the Timeline:
# the screenshot (read by timeline_check.py) shows the panel's grey gradient below the ruler, the
# Verse block with text pixels in each change box's name band, and a column of pure red (255, 0, 0)
# at the song's start. Then the Play.lesson fixture (8 bars at 280 BPM, no count-off): a double
# click on the ruler two bars into the song (179 pixels at the work box's first zoom, 0.5: on a
# grid line, so snapping or not the needle goes there) logs "trackedit(trackedit_move_needle,...)"
# and the red column stands there; after Play > "Play or Pause" later screenshots find the red
# column further right each time. QV_KEEP_SHOT=<prefix> keeps the screenshots as <prefix>-*.png.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture="$(dirname "$0")/data/Play.lesson"
. "$(dirname "$0")/frontend_lib.sh"
own_home
check="$(dirname "$0")/timeline_check.py"

# snap NAME: the window as $work/NAME.ppm (and a PNG kept when asked).
snap() {
  xwd -silent -id "$win" | convert xwd:- "$work/$1.ppm"
  [ -z "${QV_KEEP_SHOT:-}" ] || convert "$work/$1.ppm" "$QV_KEEP_SHOT-$1.png"
}
# needle_x NAME: the red column of a screenshot (after a settle: of a frame drawn after what the
# script did).
needle_x() {
  snap "$1"
  python3 "$check" needle "$work/$1.ppm"
}
# needle_right_of NAME X: a fresh screenshot's red column, kept in $needle, stands right of X
# (the play moves it on over the frames it draws).
needle=""
needle_right_of() {
  snap "$1"
  needle=$(python3 "$check" needle "$work/$1.ppm" 2>/dev/null) || return 1
  [ "$needle" -gt "$2" ]
}

# (1) A new lesson.
answers=()
start
snap new
reading=$(python3 "$check" panel "$work/new.ppm" 2>&1) || fail "the new lesson's Timeline: $reading"
echo "new lesson: $reading"
quit_by_close_box

# (2) The fixture: the ruler moves the needle, playing moves it on.
start "$lesson"
await "file(open,$lesson) ...OK"
settle
x0=$(needle_x start) || fail "no red needle on the fixture's Timeline"
ruler=$(python3 "$check" ruler "$work/start.ppm") || fail "no ruler on the fixture's Timeline: $ruler"
bars=179
xdotool mousemove --window "$win" $((x0 + bars)) "$ruler" click --repeat 2 --delay 80 1
await_start "trackedit(trackedit_move_needle,"
near() { [ $(($1 - $2)) -ge -1 ] && [ $(($1 - $2)) -le 1 ]; }
settle
moved=$(needle_x moved) || fail "no red needle on the Timeline after the double click on the ruler"
near "$moved" $((x0 + bars)) || fail "after a double click on the ruler at x=$((x0 + bars)) the needle stands at x=$moved"

# File, then five menus to the right: Play; its third item.
menu Right Right Right Right Right Home Down Down Return
await "playback(play,0.0) ...OK"
wait_until "the played needle to stand right of x=$moved" needle_right_of first "$moved"
first=$needle
wait_until "the played needle to move on right of x=$first" needle_right_of second "$first"
second=$needle
quit_by_close_box
echo "the needle stood at the song's start x=$x0, moved to x=$moved by the ruler, then played on to x=$first and x=$second"

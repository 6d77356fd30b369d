#!/usr/bin/env bash
# The Timeline in the running program under Xvfb. A new lesson opens the work box on the Timeline:
# the screenshot (read by timeline_check.py) shows the panel's grey gradient below the ruler, the
# Verse block with text pixels in each change box's name band, and a column of pure red (255, 0, 0)
# at the song's start. Then the Play.lesson fixture (8 bars at 280 BPM, no count-off): a double
# click on the ruler two bars into the song (179 pixels at the work box's first zoom, 0.5: on a
# grid line, so snapping or not the needle goes there) logs "trackedit(trackedit_move_needle,...)"
# and the red column stands there; after Play > "Play or Pause" later screenshots find the red
# column further right each time. Last a song of 64 bars (at 480 BPM, written by qv_chord_lesson),
# far wider than the Timeline: while it plays the view follows the needle, which the window's sync
# answer places ("needle X,F": its x in the window and the played fraction), so that the needle
# stays inside the Timeline once the played bars, unscrolled, would stand past its right edge.
# QV_KEEP_SHOT=<prefix> keeps the screenshots as <prefix>-*.png.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
lessonmaker=$(readlink -f "$3")
fixture="$(dirname "$0")/data/Play.lesson"
. "$(dirname "$0")/frontend_lib.sh"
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

# (3) 64 bars, 89.5 pixels each at the work box's zoom: the view follows the played needle.
mkdir -p "$work/long"
long=$("$lessonmaker" "$work/long" 480 64) || fail "the 64-bar lesson could not be written"
start "$long"
await "file(open,$long) ...OK"
# needle_place: "X F" from the last settle's answer.
needle_place() { settle; tr ' ' '\n' <<<"$boxes" | awk '/^needle$/ { getline; split($0, p, ","); print p[1], p[2] }'; }
read -r tx _ tw _ <<<"$(box_place 2)"
[ -n "$tw" ] || fail "the Timeline is not among the shown boxes: $boxes"
read -r start_x start_f <<<"$(needle_place)"
[ -n "$start_x" ] && [ "$start_f" = 0.0000 ] || fail "no needle at the song's start in the sync answer: $boxes"
menu Right Right Right Right Right Home Down Down Return
await "playback(play,0.0) ...OK"
# followed: the needle inside the Timeline at every answer; true once the bars played, unscrolled,
# would have carried it half a Timeline past its right edge.
followed() {
  local x f
  read -r x f <<<"$(needle_place)"
  reading="needle at x=$x, played $f"
  [ -n "$x" ] || return 1
  [ "$x" -ge "$tx" ] && [ "$x" -le $((tx + tw)) ] || fail "the played needle ran out of the Timeline ($tx..$((tx + tw))): $reading"
  awk -v f="$f" -v s="$start_x" -v r=$((tx + tw + tw / 2)) 'BEGIN { exit !(s + f * 64 * 89.5 > r) }'
}
wait_until "the needle to be followed past the Timeline's right edge" followed
last=$reading
snap followed
quit_by_close_box
echo "a 64-bar song played with the needle kept inside the Timeline ($tx..$((tx + tw))): $last"

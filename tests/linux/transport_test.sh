#!/usr/bin/env bash
# The two bars in the running program under Xvfb, on play_test.sh's lesson (8 bars at 280 BPM): a
# click on the Transport's play button plays (the "Bar: n / m" counter in the timeline's movie
# strip moves within a second), a second click stops; a drag of the slider from its start to a
# quarter of its track moves the needle there; the keyframe button makes a keyframe whose dot
# shows over the slider, and a click on the lesson's first dot selects that keyframe (the needle
# goes back to the start); and with a text cell made and selected, the Switch
# Bar's table entry makes a table cell (the page in the 3D frame changes), whose centre handle drags
# it away and Edit > Undo brings it back. The bars'
# controls are found in the screenshot by transport_check.py; the switch bar's entries by their
# layout in the Switch Bar's box (30-pixel squares 35 apart below the open action area's header,
# 240 pixels up from the box's bottom).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture="$(dirname "$0")/data/Play.lesson"
. "$(dirname "$0")/frontend_lib.sh"

answers=()
start "$lesson"
await "file(open,$lesson) ...OK"
. "$(dirname "$0")/frame_lib.sh"
await_timeline "$win" >/dev/null || fail "the work box does not show the timeline"
eval "$(xdotool getwindowgeometry --shell "$win")"
shot() { xwd -silent -id "$win" | convert xwd:- -depth 8 "$1"; }
differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != 0 ]; }
shot "ppm:$work/start.ppm"
eval "$(python3 "$(dirname "$0")/transport_check.py" "$work/start.ppm" 17 12 29)"
bar_y=$((HEIGHT - 17))
track_y=$((HEIGHT - 12))
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
# The keyframe dots' strip as it starts, with no keyframe.
convert "$work/start.ppm" -crop "$((track_end - knob_x + 30))x10+$((knob_x - 15))+$((HEIGHT - 34))" +repage \
  "$work/start_strip.png"

# Play from the bar; the counter at the right of the movie strip counts the bars.
counter() { xwd -silent -id "$win" | convert xwd:- -crop "$((WIDTH / 5))x40+$((WIDTH * 4 / 5 - 30))+130" +repage "$1"; }
counter "$work/before.png"
click "$play_x" "$bar_y"
await "playback(play,0.0) ...OK"
settle
counter "$work/first.png"
# The second of playing that the counter must move within: the test is about that time.
sleep 1
settle
counter "$work/second.png"
differs "$work/first.png" "$work/second.png" || fail "the bar counter did not move in a second of playing"
differs "$work/before.png" "$work/second.png" || fail "the bar counter shows what it showed before the play"
# The second click pauses (the log keeps one line for a feedback repeated): the counter stands.
click "$play_x" "$bar_y"
settle
counter "$work/paused.png"
# The second that the paused counter must stand through: the test is about that time.
sleep 1
settle
counter "$work/still.png"
differs "$work/paused.png" "$work/still.png" && fail "the bar counter moved on after the second click on play"

# The slider: a press on the track only takes hold of the knob; the drag moves the needle, and the
# release leaves it at a quarter of the track.
quarter=$((knob_x + (track_end + 1 - knob_x) / 4))
xdotool mousemove --window "$win" "$knob_x" "$track_y" mousedown 1
settle
! grep -q "^trackedit(trackedit_move_needle," "$log" || fail "the press alone moved the needle"
for x in $(seq "$knob_x" 20 "$quarter") "$quarter"; do xdotool mousemove --window "$win" "$x" "$track_y"; settle; done
xdotool mouseup 1
await_start "trackedit(trackedit_move_needle,"
# The release's own move is the last line once the window has handled it.
settle
last=$(grep "^trackedit(trackedit_move_needle," "$log" | tail -1)
fraction=$(echo "$last" | sed -E 's/^trackedit\(trackedit_move_needle,([0-9.]+)\).*/\1/')
echo "$last" | grep -q " \.\.\.OK$" || fail "the needle move failed: $last"
python3 -c "import sys; f = float(sys.argv[1]); sys.exit(0 if abs(f - 0.25) < 0.006 else 1)" "$fraction" ||
  fail "the drag to a quarter of the track moved the needle to $fraction"

# The keyframe button makes a camera keyframe where the needle stands, its dot showing in the strip
# over the slider beside the lesson's own at the start; a click on that first dot selects its
# keyframe, which takes the needle back to the start, and the two dots trade their looks.
[ -n "${keyframe_x:-}" ] || fail "no keyframe button left of the track"
click "$keyframe_x" "$bar_y"
await "trackedit(trackedit_keyframe,0.0) ...OK"
dot_y=$((HEIGHT - 29))
strip() { xwd -silent -id "$win" | convert xwd:- -crop "$((track_end - knob_x + 30))x10+$((knob_x - 15))+$((dot_y - 5))" +repage "$1"; }
settle
strip "$work/dots_before.png"
[ -n "${QV_KEEP_SHOT:-}" ] && xwd -silent -id "$win" | convert xwd:- "$QV_KEEP_SHOT-keyframe.png"
added=$(compare -metric AE "$work/start_strip.png" "$work/dots_before.png" null: 2>&1 || true)
[ "${added%%.*}" -gt 20 ] || fail "no keyframe dot showed in the strip over the slider"
[ -n "${first_dot_x:-}" ] || fail "the lesson's first keyframe shows no dot over the track"
click "$first_dot_x" "$dot_y"
await "trackedit(trackedit_move_needle,0.000000) ...OK"
settle
strip "$work/dots_after.png"
differs "$work/dots_before.png" "$work/dots_after.png" || fail "the keyframe dots kept their looks after the click"

# The switch bar: a text cell selected shows the cells group; its fourth entry makes a table, which
# the page in the 3D frame shows.
# The switch saves the lesson first (the keyframe made it modified), which the sanitizer build takes
# half a minute over, its progress sheet over the view: the frame is looked for once it is done.
switches=$(( $(grep -cxF "switch_slide(0,0) ...OK" "$log" || true) + 1 ))
switch_work_view "$win"
await_times "switch_slide(0,0) ...OK" "$switches"
await_frame "$win" >/dev/null || fail "the work box does not show the slide's 3D frame"
menu Right Right Down Down Down Down Down Down Down Down Right Down Return  # Create > Cell > Text
await "create(moviecell,text) ...OK"
settle
page() { xwd -silent -id "$win" | convert xwd:- -crop "$((WIDTH * 3 / 4))x$((HEIGHT * 3 / 5))+$((WIDTH / 8))+60" +repage "$1"; }
page "$work/page_before.png"
grep -q "^drawmode(actionopen,off)" "$log" && fail "the action area was closed"
# The entry's place from the Switch Bar's box as the program reports it (box 0): 49 pixels in, and
# up from the box's bottom as the layout puts it.
read -r sx sy sw sh <<<"$(box_place 0)"
[ -n "$sx" ] || fail "the program reports no Switch Bar"
click $((sx + 49)) $((sy + sh - (240 - 12 - 3 * 35 - 15)))
await "create(moviecell,table_circle) ...OK"
settle
page "$work/page_after.png"
[ -n "${QV_KEEP_SHOT:-}" ] && xwd -silent -id "$win" | convert xwd:- "$QV_KEEP_SHOT.png"
differs "$work/page_before.png" "$work/page_after.png" || fail "the page shows no new cell"

# The new cell is selected: its centre handle, in the middle of its yellow selection wires, drags
# the whole cell through one undoable reshape, and Edit > Undo puts it back.
shot "ppm:$work/table.ppm"
read -r cx cy < <(PYTHONPATH="$(dirname "$0")" python3 -c '
import sys
from ppm import read_ppm_pixels
w, h, px = read_ppm_pixels(sys.argv[1])
xs, ys = [], []
for y in range(0, h, 2):
    for x in range(120, w, 2):
        r, g, b = px(x, y)
        if r > 200 and g > 200 and b < 80:
            xs.append(x); ys.append(y)
if not xs:
    print("0 0")
else:
    print((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)
' "$work/table.ppm")
[ "$cx" -gt 0 ] || fail "no selection wires round the new cell"
xdotool mousemove --window "$win" "$cx" "$cy" mousedown 1
for dx in 10 30 50 70 90 100; do xdotool mousemove --window "$win" $((cx + dx)) "$cy"; settle; done
xdotool mouseup 1
await_start "georeshape(drag_handle,8,"
grep "^georeshape(drag_handle,8," "$log" | tail -1 | grep -q " \.\.\.OK$" || fail "the reshape failed: $(grep '^georeshape' "$log" | tail -1)"
settle
page "$work/page_moved.png"
differs "$work/page_after.png" "$work/page_moved.png" || fail "the dragged cell did not move"
menu Right Return  # Edit > Undo
settle
page "$work/page_undone.png"
moved=$(compare -metric AE "$work/page_after.png" "$work/page_moved.png" null: 2>&1 || true)
left=$(compare -metric AE -fuzz 2% "$work/page_after.png" "$work/page_undone.png" null: 2>&1 || true)
[ "${left%%.*}" -lt $(( ${moved%%.*} / 20 + 1 )) ] || fail "Edit > Undo left the cell away: $left pixels differ (the drag moved $moved)"
grep -q '^alert "' "$log" && fail "an alert was raised: $(grep '^alert "' "$log" | head -1)"
quit_by_close_box
echo "the transport played and paused, its slider moved the needle to $fraction, the switch bar made a table cell, its drag was undone ($moved pixels moved, $left left after the undo)"

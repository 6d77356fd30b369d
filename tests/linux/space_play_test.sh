#!/usr/bin/env bash
# The space bar on a chord slide without a movie, in the running program under Xvfb: the lesson of
# play_test.sh (8 bars of chords, no reference movie) opened from the command line, Space in the
# view plays it as the transport's Play does, with no alert that there is nothing to play: the bar
# counter under the slide's frame counts up (a crop of it changes while the program plays).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture="$(dirname "$0")/data/Play.lesson"
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
answers=()
start "$lesson"
await "file(open,$lesson) ...OK"
await_frame "$win" >/dev/null || fail "the view does not show the slide's frame"
eval "$(xdotool getwindowgeometry --shell "$win")"
centre=$((WIDTH / 2))
# The counter lies 18 to 48 pixels below the frame's rim on the centre column (play_test.sh).
rim=$(xwd -silent -id "$win" | convert xwd:- -crop "1x$((HEIGHT - 40))+${centre}+0" +repage -depth 8 txt:- |
  awk 'match($0, /^0,[0-9]+:/) { split(substr($0, 3, RLENGTH - 3), p, ","); y = p[1] + 0;
         if (match($0, /\(51,51,51/)) last = y }
       END { print last + 0 }')
[ "$rim" -gt 0 ] || fail "no rim of the frame on the centre column"
crop() { xwd -silent -id "$win" | convert xwd:- -crop "160x30+$((centre - 80))+$((rim + 18))" +repage "$1"; }
crop "$work/before.png"
differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != 0 ]; }

xdotool mousemove --window "$win" "$centre" $((HEIGHT / 2))
xdotool key --window "$win" space
moved=""
counter_moved_or_scolded() {
  crop "$work/now.png"
  if differs "$work/before.png" "$work/now.png"; then moved=1; return 0; fi
  grep -q '^alert "You pressed the space bar' "$log"
}
wait_until "the bar counter to move after Space (or its alert)" counter_moved_or_scolded
if grep -q '^alert "' "$log"; then fail "Space raised an alert: $(grep '^alert "' "$log" | head -1)"; fi
[ -n "$moved" ] || fail "the bar counter did not move after Space"
quit_by_close_box
echo "Space played the chord slide without a movie: the bar counter moved, no alert"
